/*
 * Checks when the window holds the mouse pointer. Update runs once per step with two flags,
 * whether the game asks for the pointer and whether the window has the keyboard, and returns
 * whether the pointer is held. A release by the player outlasts further requests until the game
 * stops asking for a step or the player clicks.
 */
#include "engine/platform/desktop/PointerGrab.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(PointerGrabTest, ResumingAfterAnEscapePauseTakesThePointerBackWithoutAClick) {
  PointerGrab grab;
  EXPECT_TRUE(grab.Update(true, true));
  EXPECT_TRUE(grab.justTaken());
  EXPECT_TRUE(grab.Update(true, true));
  // justTaken is true for the one update that took the pointer, not for as long as it is held.
  EXPECT_FALSE(grab.justTaken());

  grab.ReleasedByPlayer();                 // Escape ...
  EXPECT_FALSE(grab.Update(true, true));   // ... frees the pointer before the step that pauses
  EXPECT_FALSE(grab.Update(false, true));  // paused: time stands still
  EXPECT_TRUE(grab.Update(true, true)) << "Resume (a second Escape) asks for the pointer anew";
  EXPECT_TRUE(grab.justTaken());
}

TEST(PointerGrabTest, AnEscapeThatPausesNothingHoldsUntilAClick) {
  PointerGrab grab;
  grab.Update(true, true);
  grab.ReleasedByPlayer();
  EXPECT_FALSE(grab.Update(true, true));
  // The repeat shows that a release does not wear off with time.
  EXPECT_FALSE(grab.Update(true, true));
  grab.ClickedWhileFree();
  EXPECT_TRUE(grab.Update(true, true));
}

TEST(PointerGrabTest, NoPointerIsHeldWithoutTheKeyboardOrWhileTheGameDoesNotAsk) {
  PointerGrab grab;
  EXPECT_FALSE(grab.Update(true, false));
  EXPECT_TRUE(grab.Update(true, true)) << "focus came back";
  EXPECT_FALSE(grab.Update(false, true));
  EXPECT_FALSE(grab.justTaken());
}

}  // namespace
}  // namespace gw
