/*
 * Converts between the words of a command and typed values, and between engine values and the JSON
 * of an answer. The parsers take a whole word or throw ConsoleError with the caller's description
 * of the value in the message. On the way out, floats are rewritten to their shortest decimal
 * form, so a script reads back 0.1 and not the long expansion of the nearest float.
 */
#include "app/ConsoleValues.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/data/JsonExcerpt.h"
#include "engine/data/JsonFile.h"

namespace gw {

int64_t ParseInteger(const std::string& word, const std::string& what, int64_t min, int64_t max) {
  int64_t value = 0;
  const char* end = word.data() + word.size();
  auto [stop, ec] = std::from_chars(word.data(), end, value);
  // A number too large for 64 bits and one outside the caller's limits get the same range message.
  // With limits 0 to 10, 11 is out of range, while 11x stops early at the x and is reported below
  // as no whole number.
  if (ec == std::errc::result_out_of_range ||
      (ec == std::errc() && stop == end && (value < min || value > max)))
    throw ConsoleError(what + " must be between " + std::to_string(min) + " and " +
                       std::to_string(max) + ", got '" + ExcerptText(word) + "'");
  if (ec != std::errc() || stop != end || word.empty())
    throw ConsoleError(what + " must be a whole number, got '" + ExcerptText(word) + "'");
  return value;
}

double ParseNumber(const std::string& word, const std::string& what) {
  double value = 0;
  const char* begin = word.data();
  const char* end = word.data() + word.size();
  // from_chars takes no leading '+'; a script may well write one.
  if (begin != end && *begin == '+') ++begin;
  // from_chars also accepts inf and nan, hence the finite check. A lone plus sign leaves nothing
  // to read and is refused.
  auto [stop, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || stop != end || begin == end || !std::isfinite(value))
    throw ConsoleError(what + " must be a finite number, got '" + ExcerptText(word) + "'");
  return value;
}

float ParseFloat(const std::string& word, const std::string& what) {
  double value = ParseNumber(word, what);
  // Checked before the cast, because converting a double beyond the float range is undefined. 1e39
  // is refused, as the largest float is about 3.4e38.
  if (std::fabs(value) > double{std::numeric_limits<float>::max()})
    throw ConsoleError(what + " is out of range, got '" + ExcerptText(word) + "'");
  return static_cast<float>(value);
}

bool ParseBool(const std::string& word, const std::string& what) {
  if (word == "true") return true;
  if (word == "false") return false;
  throw ConsoleError(what + " must be true or false, got '" + ExcerptText(word) + "'");
}

Json ParseValue(const std::string& word) {
  // Nesting that deep is no value of any field, and taking it for text would only move the
  // problem to whoever reads it back.
  if (Error tooDeep = CheckJsonDepth(word))
    throw ConsoleError("the value '" + ExcerptText(word) + "' is refused: " + *tooDeep);
  // A word that is not JSON is taken as plain text: 5 gives a number, hello gives a text, and a 5
  // in double quotes gives the text 5.
  Json parsed = Json::parse(word, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return word;
  return parsed;
}

// Returns the index of the first byte of the first bad sequence, or nothing if the text is valid.
std::optional<size_t> InvalidUtf8At(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t min = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      // Each lead byte sets the length, the smallest code that needs it, and the first bits. For
      // C3 A9 the code starts as 3 and becomes 0xE9.
      length = 2, min = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, min = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, min = 0x10000, code = lead & 0x07u;
    } else {
      return i;
    }
    if (i + length > text.size()) return i;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Refuses codes written longer than needed, such as C0 80 for 0, as well as surrogates and
    // codes past the Unicode range.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
    i += length;
  }
  return std::nullopt;
}

namespace {

// The double nearest to the shortest decimal form of `value`.
double ShortestForm(float value) {
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = value;
  std::from_chars(buffer, written.ptr, shortest);
  return shortest;
}

template <class Out>
Out Convert(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      Out out = Out::object();
      for (auto& [key, element] : value.items()) out[key] = Convert<Out>(element);
      return out;
    }
    case Json::value_t::array: {
      Out out = Out::array();
      for (auto& element : value) out.push_back(Convert<Out>(element));
      return out;
    }
    case Json::value_t::number_float: {
      double d = value.get<double>();
      // Only a value a float holds exactly can have come from a float; doubles stay as they are.
      float f = static_cast<float>(d);
      // The float nearest 0.1 arrives as 0.10000000149011612 and leaves as 0.1. The double 0.1
      // fits no float exactly and passes unchanged.
      if (std::isfinite(d) && static_cast<double>(f) == d) return Out(ShortestForm(f));
      return Out(d);
    }
    default:
      return Out(value);
  }
}

}  // namespace

Answer ToAnswer(const Json& value) {
  return Convert<Answer>(value);
}

Answer FloatAnswer(float value) {
  // JSON has no NaN or infinity, so null stands for them.
  if (!std::isfinite(value)) return nullptr;
  return ShortestForm(value);
}

}  // namespace gw
