/*
 * Makes pictures in code and hands them to the interface renderer through a callback that is asked
 * by name. InstallMenuPictures renders the weapon models up front; the callback later turns a name
 * into a weapon kind with WeaponKindForPicture and returns a copy of that kind's image. A name
 * without a kind, or a kind without an image, yields nothing.
 */
#include "app/MenuPictures.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/platform/desktop/DriverAllocations.h"
#include "engine/platform/desktop/EdgeGlow.h"
#include "engine/platform/desktop/PlaceholderPictures.h"
#include "engine/platform/desktop/ShapePicture.h"
#include "game/core/CommonInfo.h"

namespace gw {
namespace {

// Wide enough for a long gun; the interface's weapon pictures are about this shape.
constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 100;

// The damage display's red edges.
constexpr EdgeGlow kDamageGlow{0.55f, 1.05f};

std::vector<PictureShape> ShapesOf(const WeaponBlueprint& blueprint) {
  std::vector<PictureShape> shapes;
  for (const WeaponPart& part : blueprint.parts)
    shapes.push_back(
        {part.shape, part.center, part.size, Quaternion::Euler(part.euler), part.color});
  return shapes;
}

}  // namespace

std::optional<WeaponKind> WeaponKindForPicture(const std::string& pictureName) {
  if (pictureName.empty()) return std::nullopt;
  // An exact match in the weapon table wins over the words of the name; with no table loaded, only
  // the words count.
  if (CommonInfo::weapons)
    for (const WeaponInfo& row : *CommonInfo::weapons)
      if (row.weaponImage.name == pictureName) return DefaultKindForSlot(row.gameplayIndex);
  static const std::pair<const char*, WeaponKind> kWords[] = {
      {"pistol", WeaponKind::Pistol},
      {"revolver", WeaponKind::Revolver},
      {"rifle", WeaponKind::Rifle},
      {"carbine", WeaponKind::Carbine},
      {"smg", WeaponKind::Smg},
      {"shotgun", WeaponKind::Shotgun},
      {"sniper", WeaponKind::Sniper},
      {"minigun", WeaponKind::MachineGun},
      {"machinegun", WeaponKind::MachineGun}};
  // The outer loop runs over the name's words, so the earliest known word decides: with "rifle"
  // before "pistol" the answer is Rifle, although pistol comes first in the table.
  for (const std::string& word : NameWords(pictureName))
    for (const auto& [key, kind] : kWords)
      if (word == key) return kind;
  return std::nullopt;
}

RgbaImage DrawEdgeVignette(int size) {
  RgbaImage image;
  image.width = image.height = std::max(2, size);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Sampling at pixel centres keeps the picture symmetric: at width 128, x = 0 gives about
      // -0.996 and x = 127 about 0.996.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width) * 2 - 1;
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height) * 2 - 1;
      float alpha = EdgeGlowAlpha(kDamageGlow, u, v);
      // Rows follow one another with four bytes a pixel, so x = 3, y = 2 at width 128 starts at
      // byte (2 * 128 + 3) * 4 = 1036.
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                  static_cast<size_t>(x)) *
                                 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return image;
}

void InstallMenuPictures(DesktopRuntime& desktop) {
  // Shared ownership, because the callback still needs the images after this function returns, and
  // its copies then share one map.
  auto rendered = std::make_shared<std::map<WeaponKind, RgbaImage>>();
  {
    DriverAllocations driver;
    std::string error;
    std::unique_ptr<ShapePictureRenderer> renderer =
        ShapePictureRenderer::Create(desktop.window().isEs(), &error);
    // Without a renderer the map stays empty and weapon names yield nothing, but the vignette
    // below is still installed.
    if (!renderer) {
      Log::Warning("Weapon pictures are drawn as stand-ins: " + error);
    } else {
      for (WeaponKind kind : ModelledWeaponKinds()) {
        RgbaImage image =
            renderer->Render(ShapesOf(WeaponModelFor(kind)), kPictureWidth, kPictureHeight);
        // An image of no width is left out, so the callback reports no picture instead of an empty
        // one.
        if (image.width > 0) (*rendered)[kind] = std::move(image);
      }
    }
  }
  auto vignette = std::make_shared<RgbaImage>(DrawEdgeVignette(128));
  desktop.uiRenderer().pictures().SetGlow(kDamageVignettePicture, kDamageGlow);
  desktop.uiRenderer().pictures().SetMaker(
      [rendered, vignette](const std::string& name) -> std::optional<RgbaImage> {
        if (name == kDamageVignettePicture) return *vignette;
        std::optional<WeaponKind> kind = WeaponKindForPicture(name);
        if (!kind) return std::nullopt;
        auto found = rendered->find(*kind);
        if (found == rendered->end()) return std::nullopt;
        return found->second;
      });
}

}  // namespace gw
