#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/desktop/ClearMiddle.h"
#include "engine/platform/desktop/EdgeGlow.h"
#include "engine/platform/desktop/PlaceholderPictures.h"

namespace gw {

struct Picture {
  unsigned texture = 0;
  int width = 0, height = 0;
  bool placeholder = false;
  PlaceholderKind kind = PlaceholderKind::Tile;
  // Where the picture reads as wholly transparent, if that is a good share of it.
  std::optional<TextureRect> clearMiddle;
  // With a clear middle, the rectangles of all the clear part cut out in steps (ClearStepsOf).
  std::vector<TextureRect> clearSteps;
  // The glow the picture shows, when the maker drew one: drawn computed, not read.
  std::optional<EdgeGlow> glow;
};

// Pictures by name as the interface's images name them: `<assetDir>/pictures/NAME.png` when that
// file exists, else what the maker draws for the name (pictures made in code, such as renders of
// models), otherwise a generated stand-in (see PlaceholderPictures.h). Each name is resolved
// once; an unreadable file is reported once and replaced like a missing one.
class PictureLibrary {
 public:
  // The picture for a name, or nothing to leave the name to the stand-ins.
  using Maker = std::function<std::optional<RgbaImage>(const std::string& name)>;

  explicit PictureLibrary(std::string assetDir) : assetDir_(std::move(assetDir)) {}
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  const Picture& Get(const std::string& name);
  // Consulted for names resolved from now on.
  void SetMaker(Maker maker) { maker_ = std::move(maker); }
  // The maker's picture for `name` is a drawing of `glow`: the interface computes it instead of
  // reading the picture (a file of that name still takes its place and is read as it stands).
  void SetGlow(const std::string& name, const EdgeGlow& glow) { glows_[name] = glow; }

 private:
  std::string assetDir_;
  Maker maker_;
  std::map<std::string, EdgeGlow> glows_;
  std::map<std::string, Picture> pictures_;
};

}  // namespace gw
