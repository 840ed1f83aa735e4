/*
 * Translates SDL scancodes and mouse button numbers into the engine's key names. Letters, digits
 * and function keys are computed from their place in SDL's consecutive runs of scancodes, and the
 * other keys are looked up in a table. A code that matches nothing gives an empty string.
 */
#include "engine/platform/desktop/KeyNames.h"

#include <SDL2/SDL.h>

#include <map>

namespace gw {

std::string KeyNameOfScancode(int scancode) {
  // The distance from A is the distance in the alphabet: the scancode two past SDL_SCANCODE_A
  // gives "C".
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return std::string(1, static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
  // SDL places 0 after 9, so the sum above would give ':' for it.
  if (scancode == SDL_SCANCODE_0) return "0";
  // F13 and up do not continue this run in SDL; they fall through to the table and come out empty.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return "F" + std::to_string(1 + scancode - SDL_SCANCODE_F1);
  // Built on the first call that gets this far and kept for later ones.
  static const std::map<int, std::string> kNamed = {
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_RETURN, "Return"},
      {SDL_SCANCODE_BACKSPACE, "Backspace"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_DELETE, "Delete"},
      {SDL_SCANCODE_INSERT, "Insert"},
      {SDL_SCANCODE_HOME, "Home"},
      {SDL_SCANCODE_END, "End"},
      {SDL_SCANCODE_PAGEUP, "PageUp"},
      {SDL_SCANCODE_PAGEDOWN, "PageDown"},
      {SDL_SCANCODE_UP, "UpArrow"},
      {SDL_SCANCODE_DOWN, "DownArrow"},
      {SDL_SCANCODE_LEFT, "LeftArrow"},
      {SDL_SCANCODE_RIGHT, "RightArrow"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
      {SDL_SCANCODE_RSHIFT, "RightShift"},
      {SDL_SCANCODE_LCTRL, "LeftControl"},
      {SDL_SCANCODE_RCTRL, "RightControl"},
      {SDL_SCANCODE_LALT, "LeftAlt"},
      {SDL_SCANCODE_RALT, "RightAlt"},
      {SDL_SCANCODE_MINUS, "Minus"},
      {SDL_SCANCODE_EQUALS, "Equals"},
      {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
      {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
      {SDL_SCANCODE_BACKSLASH, "Backslash"},
      {SDL_SCANCODE_SEMICOLON, "Semicolon"},
      {SDL_SCANCODE_APOSTROPHE, "Quote"},
      {SDL_SCANCODE_GRAVE, "BackQuote"},
      {SDL_SCANCODE_COMMA, "Comma"},
      {SDL_SCANCODE_PERIOD, "Period"},
      {SDL_SCANCODE_SLASH, "Slash"},
      {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
      {SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
  };
  auto it = kNamed.find(scancode);
  return it == kNamed.end() ? std::string() : it->second;
}

std::string KeyNameOfMouseButton(int sdlButton) {
  // The numbers cannot be had by subtracting one: SDL counts left, middle, right, while these
  // names count left, right, middle.
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return "Mouse0";
    case SDL_BUTTON_RIGHT:
      return "Mouse1";
    case SDL_BUTTON_MIDDLE:
      return "Mouse2";
    case SDL_BUTTON_X1:
      return "Mouse3";
    case SDL_BUTTON_X2:
      return "Mouse4";
    default:
      return {};
  }
}

}  // namespace gw
