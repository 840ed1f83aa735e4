#pragma once

#include <map>
#include <set>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace gw {

class Engine;

// How window coordinates become the interface's screen pixels (origin bottom left).
struct PointerMapping {
  float pixelsPerUnitX = 1;
  float pixelsPerUnitY = 1;
  int drawableHeight = 0;
};

// Feeds SDL's keyboard, mouse and game-controller events to the engine's input and event system:
//  - keys by their engine names (KeyNames.h), held and went-down/up edges; while a text field has
//    the keyboard, typing, Backspace and Return go to the field instead (key releases still
//    reach the input, so no key stays held);
//  - mouse buttons as keys "Mouse0".."Mouse4"; the left button also presses, drags and releases
//    on the interface while the pointer is free;
//  - mouse movement of a locked pointer as the axes "Mouse X" and "Mouse Y" (0.1 per pixel,
//    y up); a free pointer moves over the interface only and turns no view; wheel as
//    "Mouse ScrollWheel" (1 per notch);
//  - a game controller: left stick the axes "Horizontal"/"Vertical", right stick the look axes,
//    triggers and buttons the keyboard keys of the same actions (see GamepadKeyFor); each button
//    also holds a key of its own ("GamepadA", see GamepadButtonKey), which the interface's
//    navigation uses (A presses, B goes back).
class DesktopInput {
 public:
  static constexpr float kAxisPerPixel = 0.1f;
  // Full right-stick deflection turns the view like this many pixels of mouse movement a second.
  static constexpr float kStickPixelsPerSecond = 900;
  static constexpr float kStickDeadZone = 0.2f;

  DesktopInput();
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  void Handle(const SDL_Event& event, Engine& engine, const PointerMapping& mapping,
              bool pointerLocked);
  // Once a frame before the engine steps: sticks and triggers, and text input on or off.
  void Poll(Engine& engine, float realSeconds);
  // The window lost the keyboard: every key held is released.
  void ReleaseAll(Engine& engine);

 private:
  void SetKey(Engine& engine, const std::string& key, bool down);
  void OpenController(int deviceIndex);

  std::set<std::string> held_;
  std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
  std::map<std::string, float> stickAxes_;           // what was last written
  bool rightTrigger_ = false, leftTrigger_ = false;
  bool textInput_ = false;
};

// The keyboard key a controller button stands for, empty when it has none:
//   A "Space", B "H" (medkit), X "R" (reload), Y "Tab" (weapon change), left shoulder "G"
//   (grenade), right shoulder "B" (sentry gun), Start "Escape" (pause), d-pad the arrow keys.
// The right trigger is "Mouse0" (fire), the left trigger "Mouse1".
std::string GamepadKeyFor(int sdlControllerButton);
// The controller's own key name of a button: "GamepadA", "GamepadB", "GamepadX", "GamepadY",
// "GamepadStart", "GamepadBack", "GamepadLeftShoulder", "GamepadRightShoulder", "GamepadDPadUp"
// (Down, Left, Right); empty for the others.
std::string GamepadButtonKey(int sdlControllerButton);

}  // namespace gw
