#pragma once

namespace gw::SceneNames {

// Scenes loaded by a fixed name; every other scene name is designer data.
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kTDM = "TDM";

}  // namespace gw::SceneNames
