/*
 * Presses keys through the engine's input and counts the clicks they cause on buttons that carry a
 * KeyShortcut. Press holds a key for one frame and leaves it released for another, so each call is
 * one complete press. The first fixture creates its buttons directly in the engine; the second
 * puts them on a canvas, where a panel lying over a button must block its key as it would a click.
 */
#include "engine/input/KeyShortcut.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw {
namespace {

class KeyShortcutTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // A button with a shortcut on the same object, counting its clicks.
  Button* Bound(const char* name, const char* key, int* clicks) {
    GameObject* o = engine.CreateObject(name);
    Button* button = o->AddComponent<Button>();
    // The pointer is captured as it is, so the counter must outlive any click on the button.
    button->onClick.AddListener([clicks] { ++*clicks; });
    o->AddComponent<KeyShortcut>()->key = key;
    return button;
  }
  void Press(const char* key) {
    engine.input().SetKey(key, true);
    Frames(1);
    engine.input().SetKey(key, false);
    Frames(1);
  }
};

TEST_F(KeyShortcutTest, TheKeyPressesTheButtonOncePerPress) {
  int clicks = 0;
  Bound("Medkit", "H", &clicks);
  Frames(1);
  engine.input().SetKey("H", true);
  Frames(3);  // held: still one press
  engine.input().SetKey("H", false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  Press("G");
  EXPECT_EQ(clicks, 1);
}

TEST_F(KeyShortcutTest, AButtonThatCannotBeUsedIgnoresItsKey) {
  int clicks = 0;
  Button* button = Bound("Pause", "Escape", &clicks);
  Frames(1);
  button->SetInteractable(false);
  Press("Escape");
  // Interactable again, so the second press is refused only because the object is inactive.
  button->SetInteractable(true);
  button->gameObject().SetActive(false);
  Press("Escape");
  EXPECT_EQ(clicks, 0);
}

TEST_F(KeyShortcutTest, TheKeyThatOpensAPanelDoesNotAlsoPressThePanelsButton) {
  // Pause and resume on the same key: one press pauses; the next resumes.
  int pauses = 0, resumes = 0;
  Button* pause = Bound("Pause", "Escape", &pauses);
  Button* resume = Bound("Resume", "Escape", &resumes);
  GameObject* panel = &resume->gameObject();
  panel->SetActive(false);
  // The swap happens while Escape is still down, so resume becomes active during the very press
  // that paused and must ignore it.
  pause->onClick.AddListener([&] {
    panel->SetActive(true);
    pause->gameObject().SetActive(false);
  });
  resume->onClick.AddListener([&] {
    panel->SetActive(false);
    pause->gameObject().SetActive(true);
  });
  Frames(1);
  // Round 1 goes from pauses 1, resumes 0 to resumes 1; round 2 repeats this after both objects
  // have been switched off and on.
  for (int round = 1; round <= 2; ++round) {
    Press("Escape");
    EXPECT_EQ(pauses, round);
    EXPECT_EQ(resumes, round - 1);
    Press("Escape");
    EXPECT_EQ(resumes, round);
  }
}

// Buttons on a screen-overlay canvas, where a panel can lie over them.
class KeyShortcutOnCanvasTest : public test::ui::UiFixture {
 protected:
  void Press(const char* key) {
    engine.input().SetKey(key, true);
    Frames(1);
    engine.input().SetKey(key, false);
    Frames(1);
  }
};

TEST_F(KeyShortcutOnCanvasTest, APanelOverTheButtonKeepsTheKeyFromPressingIt) {
  GameObject* medkit = AddBox(canvasObject, "Medkit", Rect(100, 100, 80, 80));
  int clicks = 0;
  medkit->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  medkit->AddComponent<KeyShortcut>()->key = "H";
  AddBox(medkit, "Icon", Rect(10, 10, 60, 60));  // its own picture does not cover it
  // Added after the medkit under the same canvas, the panel lies over it and covers its whole box
  // once active.
  GameObject* gameOver = AddBox(canvasObject, "GameOverPanel", Rect(0, 0, 1280, 720));
  gameOver->SetActive(false);
  Frames(1);

  Press("H");
  EXPECT_EQ(clicks, 1);
  gameOver->SetActive(true);
  Press("H");
  EXPECT_EQ(clicks, 1) << "a click on the medkit would land on the panel";
  gameOver->SetActive(false);
  Press("H");
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace gw
