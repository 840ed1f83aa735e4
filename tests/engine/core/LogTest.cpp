/*
 * Checks that a capture sees lines as they are logged without taking them from the pending ones,
 * which stay until a drain returns them.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(LogTest, CaptureSeesEveryLineWhileAliveAndDrainEmptiesThePending) {
  // Lines still pending from earlier tests would upset the count of three below.
  Log::Drain();
  {
    LogCapture capture;
    Log::Info("Timer");
    Log::Warning("careful");
    EXPECT_TRUE(capture.Contains("Timer"));
    EXPECT_EQ(capture.Count("careful"), 1);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
  }
  Log::Info("after");
  auto pending = Log::Drain();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[2].text, "after");
  EXPECT_TRUE(Log::Drain().empty());
}

}  // namespace
}  // namespace gw
