#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace gw {

// Answers keep their keys in the order they are written: `{"name":..., "index":...}`.
using Answer = nlohmann::ordered_json;

// A command that cannot be carried out; its message becomes the answer's "error".
class ConsoleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Console words as values. Each throws ConsoleError naming `what` when the word does not fit.
int64_t ParseInteger(const std::string& word, const std::string& what, int64_t min, int64_t max);
// A finite number.
double ParseNumber(const std::string& word, const std::string& what);
// A finite number that fits a float.
float ParseFloat(const std::string& word, const std::string& what);
// `true` or `false`.
bool ParseBool(const std::string& word, const std::string& what);

// A field value or operation argument: JSON when the word parses as JSON, else the word as text
// (so that `Canvas/HUD` names an object and `hello` is a text without extra quotes).
Json ParseValue(const std::string& word);

// The position of the first byte of `text` that does not belong to a well-formed UTF-8 sequence
// (overlong forms and surrogates included), or nothing when all of it is UTF-8.
std::optional<size_t> InvalidUtf8At(std::string_view text);

// A value for an answer. Numbers that came from float fields print in their shortest float form
// (0.1, not 0.10000000149011612), so that scripts can compare what they set with what they get.
Answer ToAnswer(const Json& value);
Answer FloatAnswer(float value);

}  // namespace gw
