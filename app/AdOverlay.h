#pragma once

#include <memory>

#include "engine/platform/desktop/ScreenOverlay.h"

namespace gw {

class SimulatedAdNetwork;

// The simulated ad network as a player sees it in the window: each banner on screen as a labelled
// rectangle of its size at its corner, a full-screen ad as a layer over everything with its
// countdown and a close control. The full-screen layer is modal: the game gets none of its clicks.
class AdOverlay final : public ScreenOverlay {
 public:
  explicit AdOverlay(std::shared_ptr<SimulatedAdNetwork> network);

  OverlayFrame Frame(int width, int height) override;
  // On the close control: the viewer closes the ad early.
  void Click(float x, float y) override;

  // Where the close control sits on a screen of this size.
  static Rect CloseControl(int width, int height);

 private:
  std::shared_ptr<SimulatedAdNetwork> network_;
  int width_ = 0, height_ = 0;
};

}  // namespace gw
