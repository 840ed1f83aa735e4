/*
 * Checks that a timer trigger runs its actions in list order, one time, after a delay counted in
 * scaled game time. SetUp builds a text and a timer whose two actions write the text and then
 * switch the timer's own object off, so both effects can be read from the scene.
 */
#include "game/actors/TimerTrigger.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

// A timed event that appends a mark to a text each time it runs.
class TimerTriggerTest : public ::testing::Test, public test::CodeSceneFixture {
 protected:
  void SetUp() override {
    Open(
        [this](test::SceneBuild& b) {
          marks = b.With<Text>("Marks");
          auto* timer = b.With<TimerTrigger>("Timer");
          timer->triggerTime = 2;
          timer->onTimerCompleteTrigger.actions = {
              {Ref<GameObject>(&marks->gameObject()), "Text", "SetText", Json("fired")}};
          timer->onTimerCompleteTrigger.actions.push_back(
              {Ref<GameObject>(&timer->gameObject()), "Transform", "SetActive", Json(false)});
        },
        "Level");
  }
  Text* marks = nullptr;
};

TEST_F(TimerTriggerTest, FiresItsActionsOnceAfterItsDelayInGameTime) {
  Seconds(1.9);
  EXPECT_EQ(marks->text, "");
  // 1.9 of the 2 seconds have passed. Five seconds at scale 0 must add nothing, so the following
  // 0.2 brings the count to 2.1.
  engine.clock().SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(marks->text, "") << "stands still while time is stopped";
  engine.clock().SetTimeScale(1);
  Seconds(0.2);
  EXPECT_EQ(marks->text, "fired");
  EXPECT_FALSE(engine.FindPath("Timer")->activeSelf()) << "the actions run in order";
  marks->SetText("");
  engine.FindPath("Timer")->SetActive(true);
  Seconds(5);
  EXPECT_EQ(marks->text, "") << "once";
}

}  // namespace
}  // namespace gw
