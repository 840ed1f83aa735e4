/*
 * Turns SDL events and controller state into the engine's named keys, axes and interface events.
 * Handle takes one event at a time and routes it by two conditions: whether a text field has the
 * keyboard and whether the pointer is locked. Poll reads what has to be sampled, the sticks and
 * triggers, and switches SDL's text input to match the focused field. Both send keys through
 * SetKey, which records the held ones so that ReleaseAll can let them go.
 */
#include "engine/platform/desktop/DesktopInput.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/desktop/KeyNames.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"

namespace gw {
namespace {

// Compared with the value after StickValue has rescaled it: if the dead zone were 0.2, the trigger
// would count as pulled beyond 0.6 of its travel.
constexpr float kTriggerDown = 0.5f;

float StickValue(_SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // SDL's range is -32768 to 32767, so a full negative push comes out slightly past -1; the
  // minimum below caps it.
  float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  float magnitude = std::fabs(v);
  if (magnitude < DesktopInput::kStickDeadZone) return 0;
  // Rescaled so that the value starts from 0 at the edge of the dead zone.
  float scaled = (magnitude - DesktopInput::kStickDeadZone) / (1 - DesktopInput::kStickDeadZone);
  // With a dead zone of 0.2, for example, a raw -0.6 has a magnitude scaled to 0.5 and gets its
  // sign back here.
  return std::copysign(std::min(scaled, 1.0f), v);
}

// Adds to what the axis holds instead of replacing it, so two mouse motions of 3 and 4 pixels in a
// row count as 7.
void AddToAxis(Input& input, const char* axis, float delta) {
  input.SetAxis(axis, input.GetAxis(axis) + delta);
}

}  // namespace

// Keyboard names, so that whatever responds to those keys also responds to a controller. Buttons
// without a counterpart, such as Back, give an empty name, which SetKey ignores.
std::string GamepadKeyFor(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Space";
    case SDL_CONTROLLER_BUTTON_B:
      return "H";
    case SDL_CONTROLLER_BUTTON_X:
      return "R";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Tab";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "G";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "B";
    case SDL_CONTROLLER_BUTTON_START:
      return "Escape";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "UpArrow";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "DownArrow";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "LeftArrow";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "RightArrow";
    default:
      return {};
  }
}

// The button's own name. Handle sends it along with the one from GamepadKeyFor, so a game can tell
// a controller from the keyboard.
std::string GamepadButtonKey(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "GamepadA";
    case SDL_CONTROLLER_BUTTON_B:
      return "GamepadB";
    case SDL_CONTROLLER_BUTTON_X:
      return "GamepadX";
    case SDL_CONTROLLER_BUTTON_Y:
      return "GamepadY";
    case SDL_CONTROLLER_BUTTON_START:
      return "GamepadStart";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "GamepadBack";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "GamepadLeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "GamepadRightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "GamepadDPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "GamepadDPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "GamepadDPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "GamepadDPadRight";
    default:
      return {};
  }
}

DesktopInput::DesktopInput() {
  // SDL starts with text input on; the first Poll turns it off until a field has the keyboard.
  textInput_ = SDL_IsTextInputActive() == SDL_TRUE;
  // Without controller support the keyboard and mouse still work; controllers_ just stays empty.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

DesktopInput::~DesktopInput() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  // The controllers are closed first, while their subsystem is still running. The check covers a
  // constructor that failed to start it.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes a device index, which SDL uses only for opening and may change as devices come and go;
// controllers_ is keyed by the instance id, which stays with the device.
void DesktopInput::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (_SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // A controller found by the constructor may be announced by an added event too. SDL counts
    // opens of the same device, so this close gives back only the extra one.
    if (controllers_.count(id))
      SDL_GameControllerClose(pad);
    else
      controllers_[id] = pad;
  }
}

void DesktopInput::SetKey(Engine& engine, const std::string& key, bool down) {
  if (key.empty()) return;
  if (down)
    held_.insert(key);
  else
    held_.erase(key);
  engine.input().SetKey(key, down);
}

void DesktopInput::ReleaseAll(Engine& engine) {
  // A copy, because SetKey erases from held_ and would invalidate an iterator over it.
  std::vector<std::string> keys(held_.begin(), held_.end());
  for (const std::string& key : keys) SetKey(engine, key, false);
  // A trigger still pulled at the next Poll then counts as a new press.
  rightTrigger_ = leftTrigger_ = false;
}

void DesktopInput::Handle(const SDL_Event& event, Engine& engine, const PointerMapping& mapping,
                          bool pointerLocked) {
  Input& input = engine.input();
  EventSystem& events = engine.events();
  // From window units with y down from the top to drawable pixels with y up from the bottom. With
  // 2 pixels per unit and a drawable height of 1440, the point (50, 100) becomes (100, 1240).
  auto screen = [&](int x, int y) {
    return Vector2(static_cast<float>(x) * mapping.pixelsPerUnitX,
                   static_cast<float>(mapping.drawableHeight) -
                       static_cast<float>(y) * mapping.pixelsPerUnitY);
  };
  switch (event.type) {
    case SDL_KEYDOWN: {
      // Repeats never reach SetKey, so a held key is a single press to the game.
      if (event.key.repeat) {
        // Held Backspace keeps erasing, as in any text box.
        if (events.focusedField() && event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
          events.Backspace();
        return;
      }
      SDL_Scancode code = event.key.keysym.scancode;
      if (events.focusedField()) {
        if (code == SDL_SCANCODE_BACKSPACE) events.Backspace();
        if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) events.Submit();
        // Escape still reaches the game (it leaves a panel); other keys belong to the field.
        if (code != SDL_SCANCODE_ESCAPE) return;
      }
      SetKey(engine, KeyNameOfScancode(code), true);
      return;
    }
    case SDL_KEYUP:
      // Not filtered by focus as presses are: a key that went down before a field took the
      // keyboard must still come up.
      SetKey(engine, KeyNameOfScancode(event.key.keysym.scancode), false);
      return;
    case SDL_TEXTINPUT:
      if (events.focusedField()) events.TypeText(event.text.text);
      return;
    case SDL_MOUSEMOTION:
      // A free pointer moves over the interface; only a held one turns the view.
      if (!pointerLocked) {
        events.PointerMove(screen(event.motion.x, event.motion.y));
        return;
      }
      AddToAxis(input, "Mouse X", static_cast<float>(event.motion.xrel) * kAxisPerPixel);
      // SDL counts y downwards; the minus makes an upward motion positive.
      AddToAxis(input, "Mouse Y", -static_cast<float>(event.motion.yrel) * kAxisPerPixel);
      return;
    case SDL_MOUSEBUTTONDOWN:
      // The button is also a key, whether or not the pointer is locked; the interface gets the
      // press only when the pointer is free.
      SetKey(engine, KeyNameOfMouseButton(event.button.button), true);
      if (!pointerLocked && event.button.button == SDL_BUTTON_LEFT)
        events.PointerDown(screen(event.button.x, event.button.y), 0);
      return;
    case SDL_MOUSEBUTTONUP:
      SetKey(engine, KeyNameOfMouseButton(event.button.button), false);
      // A press that began on the interface ends there even if the pointer was locked since.
      if (event.button.button == SDL_BUTTON_LEFT && (events.pointerIsDown() || !pointerLocked))
        events.PointerUp(screen(event.button.x, event.button.y));
      return;
    case SDL_MOUSEWHEEL:
      AddToAxis(input, "Mouse ScrollWheel", event.wheel.preciseY);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      // In a removed event `which` is the instance id, the map's key, while in an added event it
      // is a device index.
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      SetKey(engine, GamepadKeyFor(event.cbutton.button), down);
      SetKey(engine, GamepadButtonKey(event.cbutton.button), down);
      return;
    }
    default:
      return;
  }
}

void DesktopInput::Poll(Engine& engine, float realSeconds) {
  Input& input = engine.input();
  bool wantsText = engine.events().focusedField() != nullptr;
  // SDL is called only when the wish changes, not on each poll.
  if (wantsText != textInput_) {
    if (wantsText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
    textInput_ = wantsText;
  }

  float walkX = 0, walkY = 0, lookX = 0, lookY = 0, right = 0, left = 0;
  for (auto& [id, pad] : controllers_) {
    walkX += StickValue(pad, SDL_CONTROLLER_AXIS_LEFTX);
    // SDL's stick y grows downwards, so it is subtracted to make up positive. Several controllers
    // add up here, while for the triggers the strongest pull counts.
    walkY -= StickValue(pad, SDL_CONTROLLER_AXIS_LEFTY);
    lookX += StickValue(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    lookY -= StickValue(pad, SDL_CONTROLLER_AXIS_RIGHTY);
    right = std::max(right, StickValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    left = std::max(left, StickValue(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  }
  // The walking axes are levels, not deltas: written only when the stick moved, so that values
  // set by the console stay while no controller touches them.
  for (auto [axis, value] : {std::pair{"Horizontal", walkX}, std::pair{"Vertical", walkY}}) {
    // Two sticks pushed the same way can add up to 2.
    float clamped = std::clamp(value, -1.0f, 1.0f);
    // Letting the stick go changes the value to 0, which is written once and then leaves the axis
    // alone.
    if (stickAxes_[axis] != clamped) {
      input.SetAxis(axis, clamped);
      stickAxes_[axis] = clamped;
    }
  }
  // Scaled by time so that the turning speed does not depend on how often Poll runs: a stick at
  // 0.5 for 0.02 s adds as much as a mouse motion of 0.01 * kStickPixelsPerSecond pixels.
  float look = kStickPixelsPerSecond * kAxisPerPixel * realSeconds;
  if (lookX != 0) AddToAxis(input, "Mouse X", lookX * look);
  if (lookY != 0) AddToAxis(input, "Mouse Y", lookY * look);
  bool fire = right > kTriggerDown, aim = left > kTriggerDown;
  // Sent only when the trigger crosses the threshold, so an idle trigger does not release a mouse
  // button that is being held.
  if (fire != rightTrigger_) SetKey(engine, "Mouse0", fire);
  if (aim != leftTrigger_) SetKey(engine, "Mouse1", aim);
  rightTrigger_ = fire;
  leftTrigger_ = aim;
}

}  // namespace gw
