/*
 * Sets key and axis state by hand and checks what reads back within the frame and after EndFrame
 * closes it.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(InputTest, KeyDownLastsOneFrameWhileHeldLastsUntilReleased) {
  Input input;
  input.SetKey("Q", true);
  EXPECT_TRUE(input.GetKeyDown("Q"));
  EXPECT_TRUE(input.GetKey("Q"));
  input.EndFrame();
  EXPECT_FALSE(input.GetKeyDown("Q"));
  EXPECT_TRUE(input.GetKey("Q"));
  // Reporting a held key as down again must not count as a new press.
  input.SetKey("Q", true);
  EXPECT_FALSE(input.GetKeyDown("Q")) << "a held key does not go down again";
  input.SetKey("Q", false);
  EXPECT_TRUE(input.GetKeyUp("Q"));
  EXPECT_FALSE(input.GetKey("Q"));
}

TEST(InputTest, MouseAxesAreDeltasOtherAxesHold) {
  Input input;
  input.SetAxis("Mouse X", 0.5f);
  input.SetAxis("Horizontal", 1);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.5f);
  input.EndFrame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
  // An axis that was never set reads as 0.
  EXPECT_FLOAT_EQ(input.GetAxis("Unknown"), 0);
}

}  // namespace
}  // namespace gw
