#pragma once

namespace gw {

// Registers the component types of the stand-in packages (for scene files and the console).
void RegisterPackageComponents();

}  // namespace gw
