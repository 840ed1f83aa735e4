#include "engine/platform/desktop/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

std::vector<char32_t> Decode(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) out.push_back(NextCodePoint(text, i));
  return out;
}

TEST(Utf8Test, DecodesEveryLengthAndReplacesWhatIsMalformed) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  };
  const Case cases[] = {
      {"Ab", {U'A', U'b'}},
      {"\xC3\xA9", {U'\u00E9'}},              // é
      {"\xE2\x82\xAC", {U'\u20AC'}},          // €
      {"\xF0\x9F\x98\x80", {U'\U0001F600'}},  // four bytes
      {"\xC3", {0xFFFD}},                     // cut short at the end
      {"\xE2\x82"
       "A",
       {0xFFFD, 0xFFFD, U'A'}},                    // cut short before a plain letter
      {"\x80", {0xFFFD}},                          // a stray continuation byte
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong encoding of '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate half
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace gw
