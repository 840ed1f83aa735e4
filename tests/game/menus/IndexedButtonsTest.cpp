/*
 * Checks that a button's object name is read as an index only when the whole name is a decimal
 * number that fits.
 */
#include "game/menus/IndexedButtons.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

TEST(IndexedButtonsTest, TheIndexIsReadBackOnlyFromAWholeDecimalName) {
  struct Case {
    const char* name;
    std::optional<int32_t> index;
  };
  // Blanks, letters and a hex prefix each spoil the name, even next to valid digits. 99999999999
  // has digits only but exceeds the int32_t maximum of 2147483647, so it gives no index either.
  const Case cases[] = {{"0", 0},
                        {"7", 7},
                        {"123", 123},
                        {"", std::nullopt},
                        {"1a", std::nullopt},
                        {" 1", std::nullopt},
                        {"1 ", std::nullopt},
                        {"0x1", std::nullopt},
                        {"99999999999", std::nullopt},
                        {"Button", std::nullopt}};
  for (const Case& c : cases) {
    GameObject button(c.name);
    EXPECT_EQ(IndexedButtons::IndexOf(button), c.index) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace gw
