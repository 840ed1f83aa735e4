/*
 * Splits a line in one pass with a single index, taking one bare or quoted word per turn; on an
 * error the words found so far are dropped.
 */
#include "app/Tokenizer.h"

namespace gw {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

Tokens Tokenize(std::string_view line) {
  Tokens out;
  size_t i = 0;
  while (true) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] != '"') {
      while (i < line.size() && !IsSpace(line[i])) word += line[i++];
      out.words.push_back(std::move(word));
      continue;
    }
    // Kept for the error message, which counts columns from 1: `say "hi` reports column 5.
    size_t opened = i++;
    bool closed = false;
    while (i < line.size()) {
      char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
        word += line[i++];
        continue;
      }
      word += c;
    }
    if (!closed) {
      out.error = "unterminated quote starting at column " + std::to_string(opened + 1);
      out.words.clear();
      return out;
    }
    // Refuses `"a"b` instead of guessing whether it is one word or two.
    if (i < line.size() && !IsSpace(line[i])) {
      out.error =
          "a closing quote must be followed by a space (column " + std::to_string(i + 1) + ")";
      out.words.clear();
      return out;
    }
    // Reached for `""` too, which gives an empty word.
    out.words.push_back(std::move(word));
  }
  return out;
}

}  // namespace gw
