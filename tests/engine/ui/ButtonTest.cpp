/*
 * Exercises a button's click through both kinds of handlers: actions bound as scene data and
 * listeners added at run time. The fixture places one button under the canvas with a single bound
 * "Ping", which shows up in recorder->calls, so that list tells what ran and how often. One
 * parameterised test covers the states that block a click, and the last tests cover a bound action
 * whose object is destroyed and a write and read of the event as a field.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class ButtonTest : public UiFixture {
 public:
  ButtonTest() {
    buttonObject = AddBox(canvasObject, "Button", {100, 100, 200, 50});
    button = buttonObject->AddComponent<Button>();
    button->onClick.bound.actions.push_back(Bind("Ping"));
  }

  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, ClickRunsBoundActionsBeforeRuntimeListeners) {
  // Appends to the same list as the bound action, so one comparison checks the order as well as
  // the calls.
  button->onClick.AddListener([this] { recorder->calls.push_back("runtime"); });
  button->Click();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Ping", "runtime"}));
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheSceneBindings) {
  int runtimeCalls = 0;
  button->onClick.AddListener([&] { ++runtimeCalls; });
  button->onClick.AddListener([&] { ++runtimeCalls; });
  button->onClick.RemoveAllListeners();
  button->Click();
  EXPECT_EQ(runtimeCalls, 0);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Ping"}));
  EXPECT_EQ(button->onClick.bound.actions.size(), 1u);
}

TEST_F(ButtonTest, RemoveListenerTakesOnlyThatOne) {
  std::vector<int> order;
  // AddListener returns a handle for later removal, which is needed because lambdas cannot be
  // compared with each other.
  auto first = button->onClick.AddListener([&] { order.push_back(1); });
  button->onClick.AddListener([&] { order.push_back(2); });
  button->onClick.RemoveListener(first);
  button->Click();
  EXPECT_EQ(order, (std::vector<int>{2}));
}

TEST_F(ButtonTest, ListenerMayChangeTheListenersWhileTheClickRuns) {
  int added = 0, second = 0;
  Button* b = button;
  b->onClick.AddListener([&, b] {
    // This removes the listener that is running, which still uses its captures on the next line,
    // so the click must keep its callable alive until it returns.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { ++added; });
  });
  b->onClick.AddListener([&] { ++second; });
  b->Click();
  // The round that began runs with the listeners it began with.
  EXPECT_EQ(second, 1);
  // The first click leaves only the inner listener registered; the second click runs it, taking
  // added from 0 to 1 while second stays at 1.
  EXPECT_EQ(added, 0);
  b->Click();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(second, 1);
}

struct BlockedCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get the fixture,
  // object and button as arguments.
  void (*block)(ButtonTest&, GameObject*, Button*);
};

class ButtonBlockedTest : public ButtonTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(ButtonBlockedTest, ClickDoesNothing) {
  GetParam().block(*this, buttonObject, button);
  int runtimeCalls = 0;
  button->onClick.AddListener([&] { ++runtimeCalls; });
  button->Click();
  EXPECT_EQ(runtimeCalls, 0);
  EXPECT_TRUE(recorder->calls.empty());
}

// The final lambda turns each case name into part of the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonBlockedTest,
    ::testing::Values(
        BlockedCase{"NotInteractable",
                    [](ButtonTest&, GameObject*, Button* b) { b->interactable = false; }},
        BlockedCase{"Disabled", [](ButtonTest&, GameObject*, Button* b) { b->SetEnabled(false); }},
        BlockedCase{"Inactive", [](ButtonTest&, GameObject* o, Button*) { o->SetActive(false); }},
        BlockedCase{"ParentInactive", [](ButtonTest& fixture, GameObject*,
                                         Button*) { fixture.canvasObject->SetActive(false); }},
        BlockedCase{"GroupNotInteractable",
                    [](ButtonTest& fixture, GameObject*, Button*) {
                      // The group sits on the parent and the button's own interactable flag is
                      // untouched, so the group alone has to block the click.
                      fixture.canvasObject->AddComponent<CanvasGroup>()->interactable = false;
                    }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ButtonTest, BoundActionOnAGoneObjectIsSkippedWithAWarning) {
  GameObject* other = engine.CreateObject("Other");
  other->AddComponent<CallRecorder>();
  // Inserted ahead of the fixture's action, so the single "Ping" expected below also shows that
  // the list carries on past the skipped entry.
  button->onClick.bound.actions.insert(button->onClick.bound.actions.begin(),
                                       BoundAction{other, "CallRecorder", "Ping", nullptr});
  engine.DestroyImmediate(other);
  LogCapture log;
  button->Click();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Ping"}));
  EXPECT_EQ(LinesContaining(log, "its object is gone"), 1);
}

TEST_F(ButtonTest, OnClickIsWrittenAndReadAsTheEventListOfTheScene) {
  WriteContext out;
  auto written = GetField(*button, "onClick", out);
  ASSERT_TRUE(written.has_value());
  ASSERT_TRUE(written->is_array());
  ASSERT_EQ(written->size(), 1u);
  EXPECT_EQ((*written)[0]["operation"], "Ping");

  Button* copy = engine.CreateObject("Copy")->AddComponent<Button>();
  // Added before the read, to show that SetField replaces the bound actions and leaves runtime
  // listeners in place.
  copy->onClick.AddListener([] {});
  ReadContext in;
  // Lets the read turn a stored path back into an object of this engine.
  in.findPath = [this](const std::string& p) { return engine.FindPath(p); };
  ASSERT_EQ(SetField(*copy, "onClick", *written, in), std::nullopt);
  EXPECT_EQ(copy->onClick.bound.actions.size(), 1u);
  EXPECT_EQ(copy->onClick.runtimeListenerCount(), 1u);
  // Only the copy is clicked, yet the original recorder gets the call, so the binding read back
  // points at the same target object.
  copy->Click();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Ping"}));
}

}  // namespace
}  // namespace gw::test::ui
