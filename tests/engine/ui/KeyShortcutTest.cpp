/*
 * Checks that a KeyShortcut clicks the Button on its own object when its key goes down. The tests
 * set key states on the engine's input and run frames, since presses are noticed as frames pass.
 * Click counters show which buttons reacted, also when two buttons share a key or a panel covers
 * one.
 */
#include "engine/ui/KeyShortcut.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class KeyShortcutTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // A button with a shortcut on the same object, counting its clicks.
  Button* Bound(const char* name, const char* key, int* clicks) {
    GameObject* o = engine.CreateObject(name);
    Button* button = o->AddComponent<Button>();
    // The counter is held by pointer, so it must outlive every click on the button.
    button->onClick.AddListener([clicks] { ++*clicks; });
    o->AddComponent<KeyShortcut>()->key = key;
    return button;
  }
  // One frame with the key down and one with it up, so that the next call is a new press.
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
  button->SetInteractable(true);
  // The button is made interactable again first, so that only its inactive object can stop the
  // second press.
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
  // The click swaps the two buttons while the key is still down, so Resume becomes active during
  // the press that paused.
  pause->onClick.AddListener([&] {
    panel->SetActive(true);
    pause->gameObject().SetActive(false);
  });
  resume->onClick.AddListener([&] {
    panel->SetActive(false);
    pause->gameObject().SetActive(true);
  });
  Frames(1);
  for (int round = 1; round <= 2; ++round) {
    Press("Escape");
    EXPECT_EQ(pauses, round);
    // Still one behind: the press that opened the panel did not reach Resume.
    EXPECT_EQ(resumes, round - 1);
    Press("Escape");
    EXPECT_EQ(resumes, round);
  }
}

TEST_F(KeyShortcutTest, AButtonUnderAnOpenPanelIgnoresItsKey) {
  int clicks = 0;
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Button* medkit = Bound("Medkit", "H", &clicks);
  medkit->gameObject().SetParent(canvas);
  medkit->gameObject().AddComponent<RectTransform>();
  medkit->gameObject().AddComponent<Image>();
  GameObject* panel = engine.CreateObject("PausedPanel", canvas);
  auto* full = panel->AddComponent<RectTransform>();
  // Anchors at both corners with no extra size stretch the panel over the whole canvas. As the
  // later sibling it lies over the button.
  full->anchorMin = {0, 0};
  full->anchorMax = {1, 1};
  full->sizeDelta = {0, 0};
  panel->AddComponent<Image>();
  Frames(1);
  Press("H");
  EXPECT_EQ(clicks, 0);
  // Without the panel the same key works again, so it was the cover that held it back.
  panel->SetActive(false);
  Press("H");
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gw
