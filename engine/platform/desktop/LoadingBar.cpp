/*
 * Builds the loading bar as a list of boxes, back to front: the track, the fill if there is
 * progress, and the label. Everything is computed from the arguments, and a screen without area
 * gives an empty frame.
 */
#include "engine/platform/desktop/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gw {

OverlayFrame LoadingBarFrame(float done, int width, int height) {
  OverlayFrame frame;
  if (width <= 0 || height <= 0) return frame;
  // NaN would pass through the clamp and reach lround; infinities also count as no progress.
  if (!std::isfinite(done)) done = 0;
  done = std::clamp(done, 0.0f, 1.0f);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // The height sets the limit on very wide screens: 1920x1080 gives 1152, but 3440x1440 gives 1728
  // instead of 2064.
  float barWidth = std::min(w * 0.6f, h * 1.2f);
  float barHeight = std::max(8.0f, h * 0.02f);
  Rect track(std::round((w - barWidth) / 2), std::round(h * 0.12f), std::round(barWidth),
             std::round(barHeight));
  float corner = barHeight / 2;
  OverlayBox back;
  back.rect = track;
  back.fill = Color(0.05f, 0.06f, 0.05f, 0.85f);
  back.corner = corner;
  frame.boxes.push_back(back);
  float inset = std::max(2.0f, std::round(barHeight * 0.2f));
  Rect inner(track.x + inset, track.y + inset, track.width - 2 * inset, track.height - 2 * inset);
  if (done > 0) {
    OverlayBox fill;
    // Never narrower than high, so the rounded ends keep their shape: at 1920x1080, 1% of the 1144
    // wide inner bar is 11.44 and becomes 14.
    fill.rect = Rect(inner.x, inner.y, std::max(inner.height, inner.width * done), inner.height);
    fill.fill = Color(0.55f, 0.8f, 0.3f, 1);
    fill.corner = inner.height / 2;
    frame.boxes.push_back(fill);
  }
  OverlayBox label;
  float fontSize = std::max(14.0f, h * 0.03f);
  label.rect = Rect(track.x, track.yMax() + barHeight * 0.4f, track.width, fontSize * 1.6f);
  label.fill = Color(0, 0, 0, 0);
  label.label = "Loading " + std::to_string(static_cast<int>(std::lround(done * 100))) + "%";
  label.fontSize = fontSize;
  frame.boxes.push_back(label);
  return frame;
}

}  // namespace gw
