/*
 * Checks how WidgetEvent runs its bound actions and its code listeners on Invoke, reading the
 * order and arguments of bound calls from the recorder.
 */
#include "engine/ui/WidgetEvent.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class WidgetEventTest : public UiFixture {};

TEST_F(WidgetEventTest, DynamicValueGoesOnlyToActionsWithoutAStoredArgument) {
  WidgetEvent<std::string> event;
  event.bound.actions = {Bind("TakeText"), Bind("TakeText", "stored"), Bind("Ping")};
  event.Invoke("typed");
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"TakeText:typed", "TakeText:stored", "Ping"}));
}

TEST_F(WidgetEventTest, EventWithoutAValueCallsBoundOperationsPlainly) {
  WidgetEvent<> event;
  // The event has no value to pass, so the first action runs the plain form of Either, while the
  // stored 2 selects the float form.
  event.bound.actions = {Bind("Either"), Bind("Either", 2)};
  event.Invoke();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Either", "Either:2.0"}));
}

TEST_F(WidgetEventTest, RefusedActionIsSkippedWithAWarningAndTheRestRun) {
  WidgetEvent<bool> event;
  // A bool does not fit TakeFloat and the last name matches no operation, which makes the two
  // "failed" lines.
  event.bound.actions = {Bind("TakeFloat"), Bind("Ping"), Bind("NoSuchOperation")};
  int runtime = 0;
  event.AddListener([&](bool) { ++runtime; });
  LogCapture log;
  event.Invoke(true);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Ping"}));
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(LinesContaining(log, "failed"), 2);
}

TEST_F(WidgetEventTest, ListenerMayDestroyTheEventItRunsFrom) {
  auto event = std::make_unique<WidgetEvent<>>();
  WidgetEvent<>* raw = event.get();
  int after = 0;
  // The first listener frees the event during Invoke, yet the second must still run. `raw` dangles
  // afterwards, so the checks avoid it.
  raw->AddListener([&] { event.reset(); });
  raw->AddListener([&] { ++after; });
  raw->Invoke();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace gw::test::ui
