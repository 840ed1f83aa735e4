/*
 * Adds the input components to the shared ComponentRegistry, so that data files can name them.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/input/KeyShortcut.h"
#include "engine/input/MenuNavigation.h"

namespace gw {

void RegisterInputComponents() {
  ComponentRegistry::Instance().Register<KeyShortcut>();
  ComponentRegistry::Instance().Register<MenuNavigation>();
}

}  // namespace gw
