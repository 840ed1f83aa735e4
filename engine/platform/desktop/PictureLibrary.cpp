#include "engine/platform/desktop/PictureLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/AssetName.h"
#include "engine/platform/desktop/GlTexture.h"

namespace gw {

PictureLibrary::~PictureLibrary() {
  for (auto& [name, picture] : pictures_) DeleteTexture(picture.texture);
}

// The reference stays valid for the library's lifetime: entries are not erased, and std::map does
// not move them.
const Picture& PictureLibrary::Get(const std::string& name) {
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  Picture picture;
  std::optional<RgbaImage> image;
  // Other names skip the disk but can still be served by the maker.
  if (IsAssetName(name)) {
    std::filesystem::path file = std::filesystem::path(assetDir_) / "pictures" / (name + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      std::string error;
      image = ReadPng(file.string(), &error);
      if (!image) Log::Warning("Picture '" + name + "' is drawn as a stand-in: " + error);
    }
  }
  if (!image && maker_) {
    image = maker_(name);
    if (image && (image->width <= 0 || image->height <= 0)) image.reset();
    auto glow = glows_.find(name);
    // Read just once, so a glow set after the name was resolved has no effect.
    if (image && glow != glows_.end()) picture.glow = glow->second;
  }
  if (!image) {
    picture.placeholder = true;
    picture.kind = PlaceholderFor(name);
    image = DrawPlaceholder(picture.kind, name);
  }
  if (!picture.placeholder) picture.clearMiddle = ClearMiddleOf(*image);
  if (picture.clearMiddle) picture.clearSteps = ClearStepsOf(*image, *picture.clearMiddle);
  picture.width = image->width;
  picture.height = image->height;
  picture.texture = CreateTexture(image->width, image->height, 4, image->pixels.data());
  return pictures_.emplace(name, std::move(picture)).first->second;
}

}  // namespace gw
