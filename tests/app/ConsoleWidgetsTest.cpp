// The widget verbs over a scene file (tests/data/app/assets), as a player would work them.

#include <gtest/gtest.h>

#include <string>

#include "app/Console.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/app/ConsoleFixture.h"

namespace gw {
namespace {

// Sends console lines to a freshly loaded Panel scene and checks both the reply and what the
// widgets hold afterwards. Commands expected to succeed go through Value and refused ones through
// Fails, while Found reaches the live component so a test can prepare or inspect it directly. The
// text of Canvas/Status is the shared probe: the scene's bound actions write to it, so "idle"
// after a command means no action replaced it.
const std::string kAssets = std::string(GW_TEST_DATA_DIR) + "/app/assets";

class ConsoleWidgetsTest : public ::testing::Test, public test::ConsoleFixture {
 protected:
  static void SetUpTestSuite() { RegisterEngineComponents(); }

  void SetUp() override {
    ASSERT_EQ(RegisterBuildList(engine, kAssets), std::nullopt);
    engine.LoadScene("Panel");
    // The scene name is asserted only after a frame has run, and a mismatch stops the test before
    // it looks up widgets in another scene.
    Frames(1);
    ASSERT_EQ(engine.activeScene().name(), "Panel");
    // Discards log lines left by the setup, because the failed-load test expects exactly one line
    // in the log.
    Log::Drain();
  }

  std::string Status() { return Found<gw::Text>("Canvas/Status").text; }
  template <class W>
  W& Widget(const char* path) {
    return Found<W>(path);
  }
};

TEST_F(ConsoleWidgetsTest, TextReadsTextWidgetsAndTextFields) {
  EXPECT_EQ(Value("text Canvas/Status"), "idle");
  EXPECT_EQ(Value("text Canvas/Name"), "Ada");
  EXPECT_EQ(Fails("text Crate"), "object 'Crate' has no Text");
  Widget<gw::Text>("Canvas/Status").text = "caf\xc3\xa9";
  EXPECT_EQ(console.Execute("text Canvas/Status"), "{\"ok\":true,\"value\":\"caf\xc3\xa9\"}");
}

TEST_F(ConsoleWidgetsTest, ClickRunsTheButtonsBoundActions) {
  int runtime = 0;
  // A listener added from code must run once alongside the action bound in the scene, so neither
  // replaces the other.
  Widget<Button>("Canvas/Play").onClick.AddListener([&] { ++runtime; });
  Value("click Canvas/Play");
  EXPECT_EQ(Status(), "played");
  EXPECT_EQ(runtime, 1);
}

TEST_F(ConsoleWidgetsTest, ToggleSetsTheStateAndNotifiesOnlyAChange) {
  Value("toggle Canvas/Music true");
  EXPECT_TRUE(Widget<gw::Toggle>("Canvas/Music").isOn());
  EXPECT_EQ(Status(), "true") << "the bound action receives the new state";
  // Overwrites the probe so that a second notification would show up as "true" even though the
  // state stays the same.
  Widget<gw::Text>("Canvas/Status").text = "untouched";
  Value("toggle Canvas/Music true");
  EXPECT_EQ(Status(), "untouched");
  Value("toggle Canvas/Music false");
  EXPECT_FALSE(Widget<gw::Toggle>("Canvas/Music").isOn());
  EXPECT_EQ(Status(), "false");
}

TEST_F(ConsoleWidgetsTest, SliderMovesWithinItsRange) {
  Value("slider Canvas/Volume 7.5");
  EXPECT_EQ(Widget<gw::Slider>("Canvas/Volume").value(), 7.5f);
  // Out-of-range values are accepted and clamped: 40 becomes 10 and, further down, -3 becomes 0.
  Value("slider Canvas/Volume 40");
  EXPECT_EQ(Widget<gw::Slider>("Canvas/Volume").value(), 10.0f);
  EXPECT_EQ(Value("get Canvas/Volume Slider value"), 10.0);
  Value("slider Canvas/Volume -3");
  EXPECT_EQ(Widget<gw::Slider>("Canvas/Volume").value(), 0.0f);
}

TEST_F(ConsoleWidgetsTest, TypeReplacesTheTextAndEndsTheEdit) {
  InputField& field = Widget<InputField>("Canvas/Name");
  std::vector<std::string> changes;
  // Records each notification, so a single entry shows that the text was replaced in one step and
  // not letter by letter.
  field.onValueChanged.AddListener([&](std::string text) { changes.push_back(text); });

  Value("type Canvas/Name \"Grace Hopper\"");
  // The limit is eight characters: five for "Grace", one space and two more.
  EXPECT_EQ(field.text(), "Grace Ho") << "the character limit holds";
  EXPECT_EQ(Status(), "Grace Ho") << "the edit ended (onEndEdit)";
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(changes, (std::vector<std::string>{"Grace Ho"}));

  // A quoted empty argument still counts as text: it clears the field, and both the change and the
  // end of the edit are notified.
  Value("type Canvas/Name \"\"");
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"Grace Ho", ""}));
}

struct Refusal {
  const char* line;
  const char* error;
};

TEST_F(ConsoleWidgetsTest, WidgetsAPlayerCannotWorkRefuse) {
  Widget<gw::Toggle>("Canvas/Music").SetEnabled(false);
  // The group sits on the slider's own object, so the Slider stays enabled yet is refused as not
  // interactable, unlike the disabled Toggle.
  auto* group = engine.FindPath("Canvas/Volume")->AddComponent<CanvasGroup>();
  group->interactable = false;
  // Canvas/Off gives the same inactive error for all four verbs, even with the invalid state
  // "maybe", so activity is checked before the value is parsed.
  const Refusal cases[] = {
      {"click Canvas/Locked", "the Button on 'Canvas/Locked' is not interactable"},
      {"click Canvas/Off", "object 'Canvas/Off' is not active"},
      {"click Canvas/Status", "object 'Canvas/Status' has no Button"},
      {"click Nowhere", "no object at path 'Nowhere'"},
      {"toggle Canvas/Off true", "object 'Canvas/Off' is not active"},
      {"toggle Canvas/Music true", "the Toggle on 'Canvas/Music' is disabled"},
      {"toggle Canvas/Play true", "object 'Canvas/Play' has no Toggle"},
      {"toggle Canvas/Off maybe", "object 'Canvas/Off' is not active"},
      {"slider Canvas/Volume 3", "the Slider on 'Canvas/Volume' is not interactable"},
      {"slider Canvas/Off 3", "object 'Canvas/Off' is not active"},
      {"type Canvas/Off hello", "object 'Canvas/Off' is not active"},
      {"type Canvas/Status hello", "object 'Canvas/Status' has no InputField"},
  };
  for (const Refusal& c : cases) EXPECT_EQ(Fails(c.line), c.error) << c.line;
  // A refusal must have no side effects: the probe, the slider's starting 5 and the unset toggle
  // are all as the scene loaded them.
  EXPECT_EQ(Status(), "idle");
  EXPECT_EQ(Widget<gw::Slider>("Canvas/Volume").value(), 5.0f);
  EXPECT_FALSE(Widget<gw::Toggle>("Canvas/Music").isOn());
}

TEST_F(ConsoleWidgetsTest, BadWidgetValuesRefuse) {
  EXPECT_EQ(Fails("toggle Canvas/Music on"), "the toggle state must be true or false, got 'on'");
  EXPECT_EQ(Fails("slider Canvas/Volume loud"),
            "the slider value must be a finite number, got 'loud'");
  // "nan" is refused explicitly because some number parsers accept it, and comparisons with NaN
  // are false, which can defeat a range clamp.
  EXPECT_EQ(Fails("slider Canvas/Volume nan"),
            "the slider value must be a finite number, got 'nan'");
  EXPECT_EQ(Widget<gw::Slider>("Canvas/Volume").value(), 5.0f);
}

TEST_F(ConsoleWidgetsTest, ASceneThatFailsToLoadLeavesThePlayerWhereTheyAre) {
  // The load command itself is accepted; after the next step the failure appears as one error in
  // the log, with Panel still active.
  Value("load Broken");
  Value("step 1");
  EXPECT_EQ(Value("scene"), (Json{{"name", "Panel"}, {"index", 0}}));
  Json lines = Value("log");
  ASSERT_EQ(lines.size(), 1u) << lines.dump();
  EXPECT_EQ(lines[0]["level"], "error");
}

}  // namespace
}  // namespace gw
