#pragma once

namespace gw {

// Registers the component types of every engine layer once (later calls do nothing).
void RegisterEngineComponents();

}  // namespace gw
