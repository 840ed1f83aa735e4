#include "app/Console.h"
#include "app/ConsoleValues.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace gw {

// The pointer as the window's mouse feeds it; a drag is a down, moves and an up.
Answer Console::Pointer(const Args& args) {
  Vector2 at{ParseFloat(args[1], "the x coordinate"), ParseFloat(args[2], "the y coordinate")};
  EventSystem& events = engine_.events();
  if (args[0] == "down")
    events.PointerDown(at, 0);
  else if (args[0] == "move")
    events.PointerMove(at);
  else if (args[0] == "up")
    events.PointerUp(at);
  else
    throw ConsoleError("usage: pointer down|move|up X Y");
  return nullptr;
}

Answer Console::ScreenRect(const Args& args) {
  Rect r = ScreenRectOf(ObjectAt(args[0]));
  return Answer{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

}  // namespace gw
