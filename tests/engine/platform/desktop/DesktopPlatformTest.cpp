#include "engine/platform/desktop/DesktopPlatform.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace gw {
namespace {

TEST(DesktopPlatformTest, OnlyWebAddressesAreOpenedAndTheRestIsRefusedWithAWarning) {
  DesktopPlatform platform(nullptr, true);
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b",
                          "http://example.org/$(reboot)\n", ""}) {
    LogCapture log;
    EXPECT_FALSE(platform.OpenURL(url)) << url;
    ASSERT_EQ(log.Texts().size(), 1u) << url;
    EXPECT_NE(log.Texts()[0].find("Refused to open"), std::string::npos);
  }
}

TEST(DesktopPlatformTest, TheOpenerStartsWithoutAShell) {
  // The address reaches the program as one argument: shell syntax in it is never run.
  EXPECT_TRUE(SpawnUrlOpener("true", "https://example.org/;touch /tmp/never"));
  EXPECT_FALSE(SpawnUrlOpener("no-such-program-gravewick", "https://example.org/"));
}

}  // namespace
}  // namespace gw
