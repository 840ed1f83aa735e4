/*
 * Pins the key names that SDL keyboard, mouse and controller codes turn into. Keyboard and mouse
 * codes get names of their own, while controller buttons borrow the name of a keyboard key. In
 * both tables a row with an empty string stands for a code that has no name.
 */
#include "engine/platform/desktop/KeyNames.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/desktop/DesktopInput.h"

namespace gw {
namespace {

// The names game code and scene files use for keys; a renamed key silently stops working.
TEST(KeyNamesTest, KeysHaveTheEngineNames) {
  struct Case {
    int scancode;
    const char* name;
  };
  const Case cases[] = {
      {SDL_SCANCODE_W, "W"},
      {SDL_SCANCODE_Q, "Q"},
      {SDL_SCANCODE_B, "B"},
      {SDL_SCANCODE_G, "G"},
      {SDL_SCANCODE_1, "1"},
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_F12, "F12"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
      {SDL_SCANCODE_UP, "UpArrow"},
      {SDL_SCANCODE_RETURN, "Return"},
      {SDL_SCANCODE_APPLICATION, ""},
  };
  // The name is streamed after the check so that a failing row can be told apart; the row with the
  // empty name fails with no label.
  for (const Case& c : cases) EXPECT_EQ(KeyNameOfScancode(c.scancode), c.name) << c.name;
  EXPECT_EQ(KeyNameOfMouseButton(SDL_BUTTON_LEFT), "Mouse0");
  // SDL numbers the middle button 2 and the right one 3, but the names count right before middle,
  // so subtracting one from the SDL number would swap Mouse1 and Mouse2.
  EXPECT_EQ(KeyNameOfMouseButton(SDL_BUTTON_RIGHT), "Mouse1");
  EXPECT_EQ(KeyNameOfMouseButton(SDL_BUTTON_MIDDLE), "Mouse2");
}

TEST(KeyNamesTest, ControllerButtonsStandForTheKeysOfTheSameActions) {
  struct Case {
    int button;
    const char* key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_START, "Escape"}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "G"},
      {SDL_CONTROLLER_BUTTON_B, "H"},          {SDL_CONTROLLER_BUTTON_Y, "Tab"},
      {SDL_CONTROLLER_BUTTON_X, "R"},          {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "B"},
      {SDL_CONTROLLER_BUTTON_GUIDE, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GamepadKeyFor(c.button), c.key) << c.key;
}

}  // namespace
}  // namespace gw
