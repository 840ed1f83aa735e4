#pragma once

#include <map>
#include <string>

#include "engine/platform/desktop/PlaceholderPictures.h"

namespace gw {

struct Picture {
  unsigned texture = 0;
  int width = 0, height = 0;
  bool placeholder = false;
  PlaceholderKind kind = PlaceholderKind::Tile;
};

// Pictures by name as the interface's images name them: `<assetDir>/pictures/NAME.png` when that
// file exists, otherwise a generated stand-in (see PlaceholderPictures.h). Each name is resolved
// once; an unreadable file is reported once and replaced like a missing one.
class PictureLibrary {
 public:
  explicit PictureLibrary(std::string assetDir) : assetDir_(std::move(assetDir)) {}
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  const Picture& Get(const std::string& name);

 private:
  std::string assetDir_;
  std::map<std::string, Picture> pictures_;
};

}  // namespace gw
