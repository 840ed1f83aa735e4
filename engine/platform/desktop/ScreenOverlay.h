#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"

namespace gw {

// A plain rectangle of the overlay (rounded with a `corner` radius above 0), with a centred label.
struct OverlayBox {
  Rect rect;  // screen pixels, origin bottom left
  Color fill;
  std::string label;
  float fontSize = 18;
  Color textColor{1, 1, 1, 1};
  float corner = 0;  // pixels
};

struct OverlayFrame {
  std::vector<OverlayBox> boxes;  // drawn in order, over the game's interface
  // The overlay has the whole screen: clicks and keys are its own, the game gets none of them.
  bool modal = false;
};

// What the desktop runtime draws over the game on behalf of a platform service (a full-screen
// ad layer, say), asked anew every frame.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual OverlayFrame Frame(int width, int height) = 0;
  // A left click at a screen point (pixels, origin bottom left) while the overlay is modal.
  virtual void Click(float x, float y) = 0;
};

}  // namespace gw
