/*
 * Checks that Toggle changes state, notifies only on a change and shows its check mark, whether
 * setters or the pointer work it. The fixture's listener logs each new state, while bound actions
 * write to the shared recorder.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class ToggleTest : public UiFixture {
 public:
  ToggleTest() {
    toggleObject = AddBox(canvasObject, "Toggle", {10, 10, 40, 40});
    toggle = toggleObject->AddComponent<Toggle>();
    toggle->onValueChanged.AddListener([this](bool v) { notified.push_back(v); });
  }

  GameObject* toggleObject = nullptr;
  Toggle* toggle = nullptr;
  std::vector<bool> notified;
};

TEST_F(ToggleTest, StartsOnAndNotifiesOnlyOnChange) {
  EXPECT_TRUE(toggle->isOn());
  // It is on already, so this adds nothing and the log begins with false.
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_EQ(notified, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, SilentSetterDoesNotNotify) {
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(notified.empty());
}

// A value-changed handler bound in the scene without an argument (AutoShoot(bool)) receives the
// new state; one with a stored argument keeps it.
TEST_F(ToggleTest, BoundHandlersGetTheNewStateUnlessTheyStoreOne) {
  // The stored true is the opposite of the state sent, so a mix-up of the two would show.
  toggle->onValueChanged.bound.actions = {Bind("TakeBool"), Bind("TakeBool", true)};
  toggle->SetIsOn(false);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"TakeBool:false", "TakeBool:true"}));
}

TEST_F(ToggleTest, ClickThroughThePointerFlipsIt) {
  // The box covers 10 to 50 on both axes, so (20, 20) hits it; a press and a release together make
  // one flip.
  events().PointerDown({20, 20});
  events().PointerUp({20, 20});
  EXPECT_FALSE(toggle->isOn());
  events().PointerDown({20, 20});
  events().PointerUp({20, 20});
  EXPECT_TRUE(toggle->isOn());
  toggle->interactable = false;
  events().PointerDown({20, 20});
  events().PointerUp({20, 20});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(notified, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, CheckMarkIsShownWhileOn) {
  GameObject* check = AddBox(toggleObject, "Checkmark", {0, 0, 40, 40});
  auto* mark = check->GetComponent<Image>();
  toggle->graphic = mark;
  toggle->SetIsOn(false);
  // The mark is hidden by disabling its Image, not its object. The silent setter below skips
  // listeners but must still update it.
  EXPECT_FALSE(mark->enabled());
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(mark->enabled());
}

}  // namespace
}  // namespace gw::test::ui
