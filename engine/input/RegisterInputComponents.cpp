#include "engine/data/ComponentRegistry.h"
#include "engine/input/KeyShortcut.h"

namespace gw {

void RegisterInputComponents() {
  ComponentRegistry::Instance().Register<KeyShortcut>();
}

}  // namespace gw
