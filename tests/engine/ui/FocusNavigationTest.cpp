/*
 * Checks moving a focus between controls by direction and pressing the focused one, without a
 * pointer. The focus is the event system's selected object: tests set it directly or let Move
 * change it, then read it back through Focused. Submit acts on whatever holds it. Positions in the
 * fixture matter, since a move picks its target by where the controls lie.
 */
#include "engine/ui/FocusNavigation.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw {
namespace {

// Counts the submits it takes, and uses left/right moves while `grabbing`.
class SubmitProbe : public Component, public ISubmitHandler, public IMoveHandler {
  GW_COMPONENT(SubmitProbe)

 public:
  int submits = 0;
  bool grabbing = false;
  void OnSubmit() override { ++submits; }
  // True means the object used the move itself, and the focus then stays on it.
  bool OnMove(MoveDirection) override { return grabbing; }
};

// A 3 x 2 grid of buttons (100 x 60, 200 pixels apart, rows at y 500 and 300), a slider
// below them and a full-screen panel that can cover everything.
class FocusNavigationTest : public test::ui::UiFixture {
 protected:
  // Buttons are stored row by row, so buttons[row * 3 + column] is "B" plus row and column:
  // buttons[4] is B11, at x 400 and y 300. Row 0 has the larger y and is the upper one.
  FocusNavigationTest() {
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 3; ++column) {
        std::string name = "B" + std::to_string(row) + std::to_string(column);
        GameObject* o =
            AddBox(canvasObject, name, {200.0f + 200 * column, 500.0f - 200 * row, 100, 60});
        Button* b = o->AddComponent<Button>();
        // Names are appended with a space, so the string shows which buttons were clicked and in
        // what order.
        b->onClick.AddListener([this, name] { clicked += name + " "; });
        buttons.push_back(o);
      }
    sliderObject = AddBox(canvasObject, "Slider", {200, 100, 500, 40});
    slider = sliderObject->AddComponent<Slider>();
    slider->SetMaxValue(2);
    slider->SetValueWithoutNotify(1);
  }

  GameObject* Focused() { return events().selectedObject(); }
  void Move(MoveDirection d) { FocusNavigation::Move(events(), d); }

  std::vector<GameObject*> buttons;
  GameObject* sliderObject = nullptr;
  Slider* slider = nullptr;
  std::string clicked;
};

TEST_F(FocusNavigationTest, TheFirstStepShowsTheFocusOnTheTopLeftControl) {
  EXPECT_EQ(Focused(), nullptr);
  // With nothing focused, the direction does not matter yet: Down lands on B00, not on the row
  // below it.
  Move(MoveDirection::Down);
  EXPECT_EQ(Focused(), buttons[0]);
  EXPECT_TRUE(FocusNavigation::Submit(events()));
  EXPECT_EQ(clicked, "B00 ");
}

TEST_F(FocusNavigationTest, MovesGoToTheNearestControlInLine) {
  events().SetSelectedObject(buttons[0]);
  Move(MoveDirection::Right);
  EXPECT_EQ(Focused(), buttons[1]);
  Move(MoveDirection::Down);
  EXPECT_EQ(Focused(), buttons[4]);
  // The slider's centre is at x 200 + 500 / 2 = 450, the same as B11's, so each is straight in
  // line with the other.
  Move(MoveDirection::Down);
  EXPECT_EQ(Focused(), sliderObject);
  Move(MoveDirection::Up);
  EXPECT_EQ(Focused(), buttons[4]) << "the one in line above, not the nearest corner";
  Move(MoveDirection::Right);
  Move(MoveDirection::Right);
  EXPECT_EQ(Focused(), buttons[5]) << "nothing further right: the focus stays";
}

TEST_F(FocusNavigationTest, LeftAndRightStepAFocusedSliderByATenthOfItsRange) {
  events().SetSelectedObject(sliderObject);
  // The range is 2, so a step is 0.2: 1 goes up to 1.2, then two steps left bring it to 0.8.
  Move(MoveDirection::Right);
  EXPECT_FLOAT_EQ(slider->value(), 1.2f);
  Move(MoveDirection::Left);
  Move(MoveDirection::Left);
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  EXPECT_EQ(Focused(), sliderObject);
  slider->SetWholeNumbers(true);
  // A step of 0.2 would only get from 0.8 to 1. Reaching 2 shows that a slider of whole numbers
  // moves by a whole unit.
  Move(MoveDirection::Right);
  EXPECT_FLOAT_EQ(slider->value(), 2);
}

TEST_F(FocusNavigationTest, SubmitWorksTheFocusedControl) {
  GameObject* toggleObject = AddBox(canvasObject, "Toggle", {900, 500, 60, 60});
  Toggle* toggle = toggleObject->AddComponent<Toggle>();
  // Starting from off makes the switch by Submit visible.
  toggle->SetIsOnWithoutNotify(false);
  GameObject* fieldObject = AddBox(canvasObject, "Field", {900, 300, 200, 60});
  InputField* field = fieldObject->AddComponent<InputField>();
  GameObject* probeObject = AddBox(canvasObject, "Probe", {900, 100, 60, 60});
  auto* probe = probeObject->AddComponent<SubmitProbe>();

  events().SetSelectedObject(toggleObject);
  FocusNavigation::Submit(events());
  EXPECT_TRUE(toggle->isOn());
  events().SetSelectedObject(fieldObject);
  FocusNavigation::Submit(events());
  EXPECT_EQ(events().focusedField(), field);
  events().SetSelectedObject(probeObject);
  FocusNavigation::Submit(events());
  EXPECT_EQ(probe->submits, 1) << "a submit handler takes the focus like a button";

  probe->grabbing = true;
  Move(MoveDirection::Left);
  EXPECT_EQ(Focused(), probeObject) << "a move the object uses keeps the focus";
  probe->grabbing = false;
  // The slider is the nearest control to the left at the probe's height, y 100.
  Move(MoveDirection::Left);
  EXPECT_EQ(Focused(), sliderObject);
}

TEST_F(FocusNavigationTest, APanelOnTopTakesTheFocusFromWhatLiesUnderIt) {
  // The focus is set before the panel exists, so it is left on a button that then gets covered.
  events().SetSelectedObject(buttons[4]);
  GameObject* panel = AddBox(canvasObject, "Panel", {0, 0, 1280, 720});
  GameObject* close = AddBox(panel, "Close", {600, 50, 100, 60});
  close->AddComponent<Button>()->onClick.AddListener([this] { clicked += "Close "; });
  EXPECT_FALSE(FocusNavigation::IsFocusable(*buttons[4]));
  EXPECT_TRUE(FocusNavigation::IsFocusable(*close));
  // The first Submit finds its control covered and only moves the focus, so nothing is clicked.
  // The second one presses Close.
  FocusNavigation::Submit(events());
  EXPECT_EQ(Focused(), close) << "the first step moves the focus into the panel";
  EXPECT_EQ(clicked, "");
  FocusNavigation::Submit(events());
  EXPECT_EQ(clicked, "Close ");
}

TEST_F(FocusNavigationTest, ControlsThatCannotBeUsedTakeNoFocus) {
  buttons[1]->GetComponent<Button>()->SetInteractable(false);
  buttons[2]->SetActive(false);
  events().SetSelectedObject(buttons[0]);
  // B01 is not interactable and B02 is inactive, so the move goes to B11, to the right in the
  // lower row.
  Move(MoveDirection::Right);
  EXPECT_EQ(Focused(), buttons[4]) << "past the unusable ones in its row";
  // It starts at x 1500, beyond the 1280 that a full-screen panel spans.
  GameObject* offScreen = AddBox(canvasObject, "Off", {1500, 500, 100, 60});
  offScreen->AddComponent<Button>();
  EXPECT_FALSE(FocusNavigation::IsFocusable(*offScreen));
}

}  // namespace
}  // namespace gw
