/*
 * Checks which web addresses may be opened, first through the predicate alone and then through a
 * platform's OpenURL, which must refuse with a warning and record nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"

namespace gw {
namespace {

// The scheme's case does not matter, but a host must follow it, and a space, a line break or
// anything before the scheme refuses the address.
TEST(WebAddressTest, OnlyHttpAndHttpsAddressesOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  for (const Case& c : {
           Case{"https://example.org/game", true},
           Case{"HTTP://example.org", true},
           Case{"http://", false},
           Case{"https:///path", false},
           Case{"file:///etc/passwd", false},
           Case{"javascript:alert(1)", false},
           Case{"market://details?id=x", false},
           Case{"https://example.org/a b", false},
           Case{"https://example.org/\n--flag", false},
           Case{"-https://example.org", false},
           Case{"", false},
       })
    EXPECT_EQ(IsOpenableWebAddress(c.url), c.opens) << c.url;
}

TEST(WebAddressTest, RefusedAddressIsNotOpenedAndWarns) {
  HeadlessPlatform platform;
  // Made before the refused call so that its warning is caught.
  LogCapture capture;
  EXPECT_FALSE(platform.OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(platform.openedUrls().empty());
  // Fatal, since the next line indexes the first entry.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(platform.OpenURL("https://example.org"));
  EXPECT_EQ(platform.openedUrls().size(), 1u);
}

}  // namespace
}  // namespace gw
