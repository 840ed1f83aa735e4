#pragma once

#include <string>

namespace gw {

// The engine's name of a physical key, from an SDL scancode (the key's position on a US layout,
// so WASD stays under the left hand on any layout). Empty for keys the game has no name for.
//   letters "A".."Z", top-row digits "0".."9", "F1".."F12",
//   "Escape", "Space", "Return", "Backspace", "Tab", "Delete", "Insert", "Home", "End",
//   "PageUp", "PageDown", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
//   "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
//   "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote",
//   "BackQuote", "Comma", "Period", "Slash", "CapsLock", "KeypadEnter"
// Mouse buttons are "Mouse0" (left), "Mouse1" (right), "Mouse2" (middle), "Mouse3", "Mouse4".
std::string KeyNameOfScancode(int scancode);
std::string KeyNameOfMouseButton(int sdlButton);

}  // namespace gw
