#pragma once

#include <optional>
#include <string>

#include "engine/platform/desktop/PngFile.h"
#include "packages/fps/WeaponKind.h"

namespace gw {

class DesktopRuntime;

// The pictures the window draws in code instead of from files: each weapon model of the game,
// rendered once at start-up, under the picture names the shop's weapon table gives them (so the
// shop, the weapon change panel and the heads-up display show the gun you buy), and the red edge
// of the damage display ("damage-vignette"). Headless runs draw no pictures and need none.
void InstallMenuPictures(DesktopRuntime& desktop);

// The model a picture name shows: the kind of the weapon-table row whose picture it is, else the
// kind a word of the name says ("weapon-shotgun"), else nothing.
std::optional<WeaponKind> WeaponKindForPicture(const std::string& pictureName);

// White, transparent in the middle and opaque toward the edges and corners (tinted by the image):
// a picture of the damage display's glow, which the window computes per pixel where it draws it.
RgbaImage DrawEdgeVignette(int size);

inline constexpr const char* kDamageVignettePicture = "damage-vignette";

}  // namespace gw
