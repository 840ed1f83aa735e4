/*
 * Adds the same rounded delta it reports to the scaled time, so the two never disagree.
 */
#include "engine/core/Clock.h"

#include <cmath>

namespace gw {

int64_t Clock::ToNs(double seconds) {
  return std::llround(seconds * 1e9);
}

void Clock::Advance(int64_t unscaledNs) {
  ++frameCount_;
  unscaledDeltaNs_ = unscaledNs;
  deltaNs_ = std::llround(static_cast<double>(unscaledNs) * timeScale_);
  unscaledNowNs_ += unscaledNs;
  nowNs_ += deltaNs_;
}

}  // namespace gw
