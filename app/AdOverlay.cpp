/*
 * Turns the network's current screen state into a list of coloured, labelled boxes on each frame,
 * and turns a click on the close control back into a close request to the network. Frame stores
 * the window size it laid out for, and Click tests against that stored size, so a click is judged
 * by the layout last drawn. Coordinates start at the bottom left with y growing upward.
 */
#include "app/AdOverlay.h"

#include <cmath>
#include <string>

#include "packages/adservices/SimulatedAdNetwork.h"

namespace gw {
namespace {

const Color kBannerFill{0.93f, 0.78f, 0.25f, 0.95f};
const Color kBannerText{0.15f, 0.1f, 0.0f, 1};
const Color kLayerFill{0.05f, 0.06f, 0.12f, 1};
const Color kPanelFill{0.16f, 0.2f, 0.38f, 1};
const Color kCloseFill{0.75f, 0.2f, 0.2f, 1};
constexpr float kCloseSize = 56;
constexpr float kMargin = 16;

// A 320 by 50 banner at TopRight in a 1280 by 720 window gets the rectangle (960, 670, 320, 50). A
// position that is neither right nor top falls to 0 on that axis.
Rect BannerRect(const AdScreen::Banner& banner, int width, int height) {
  float w = static_cast<float>(banner.size.width), h = static_cast<float>(banner.size.height);
  bool right = banner.position == AdPosition::TopRight || banner.position == AdPosition::BottomRight;
  bool top = banner.position == AdPosition::TopLeft || banner.position == AdPosition::TopRight;
  return Rect(right ? static_cast<float>(width) - w : 0, top ? static_cast<float>(height) - h : 0,
              w, h);
}

}  // namespace

AdOverlay::AdOverlay(std::shared_ptr<SimulatedAdNetwork> network) : network_(std::move(network)) {}

// Drawing and hit testing both take the rectangle from here, so they cannot drift apart. At 1280
// by 720 it is (1208, 648, 56, 56).
Rect AdOverlay::CloseControl(int width, int height) {
  return Rect(static_cast<float>(width) - kCloseSize - kMargin,
              static_cast<float>(height) - kCloseSize - kMargin, kCloseSize, kCloseSize);
}

OverlayFrame AdOverlay::Frame(int width, int height) {
  width_ = width;
  height_ = height;
  AdScreen screen = network_->Screen();
  OverlayFrame frame;
  for (const AdScreen::Banner& banner : screen.banners) {
    std::string label = "Ad " + std::to_string(banner.size.width) + " \u00d7 " +
                        std::to_string(banner.size.height);
    frame.boxes.push_back({BannerRect(banner, width, height), kBannerFill, label, 16, kBannerText});
  }
  // With banners alone the frame is returned before the modal flag is touched.
  if (!screen.fullScreen) return frame;

  frame.modal = true;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  frame.boxes.push_back({Rect(0, 0, w, h), kLayerFill, "", 18, {}});
  frame.boxes.push_back(
      {Rect(w * 0.15f, h * 0.3f, w * 0.7f, h * 0.4f), kPanelFill, screen.fullScreenLabel, 40, {}});
  // Rounded up, so 4.2 seconds reads 5 and 0 appears only once no time is left.
  int seconds = static_cast<int>(std::ceil(screen.secondsLeft));
  Rect close = CloseControl(width, height);
  frame.boxes.push_back({Rect(close.x - kCloseSize - kMargin, close.y, kCloseSize, kCloseSize),
                         kPanelFill, std::to_string(seconds), 28, {}});
  frame.boxes.push_back({close, kCloseFill, "X", 30, {}});
  return frame;
}

void AdOverlay::Click(float x, float y) {
  if (CloseControl(width_, height_).Contains({x, y})) network_->CloseShown();
}

}  // namespace gw
