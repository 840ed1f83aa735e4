#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

// A console line split into its words. `error` is empty when the line was well formed.
struct Tokens {
  std::vector<std::string> words;
  std::string error;
};

// Splits a console line at spaces and tabs. A word that starts with a double quote runs to the
// matching closing quote and may hold spaces; inside it `\"` stands for a quote and `\\` for a
// backslash, and any other backslash is kept as it is, so that JSON escapes such as `\n` survive.
// A quote inside an unquoted word is an ordinary character: `["a","b"]` needs no quoting.
Tokens Tokenize(std::string_view line);

}  // namespace gw
