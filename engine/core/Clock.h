#pragma once

#include <cstdint>

namespace gw {

// The engine's clock. Time is kept in integer nanoseconds so that summing frame times never
// drifts: a 2 s wait ends on the frame that reaches 2 s, not one frame late.
class Clock {
 public:
  // Waits compare with this slack so that a float number of seconds converted to nanoseconds
  // never misses its frame by a rounding error.
  static constexpr int64_t kToleranceNs = 1000;

  static int64_t ToNs(double seconds);

  // Starts a new frame that lasted `unscaledNs` of real time.
  void Advance(int64_t unscaledNs);

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  float deltaTime() const { return static_cast<float>(deltaNs_ * 1e-9); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaNs_ * 1e-9); }
  double time() const { return nowNs_ * 1e-9; }
  double unscaledTime() const { return unscaledNowNs_ * 1e-9; }
  int64_t nowNs() const { return nowNs_; }
  int64_t unscaledNowNs() const { return unscaledNowNs_; }
  int64_t deltaNs() const { return deltaNs_; }
  uint64_t frameCount() const { return frameCount_; }

 private:
  float timeScale_ = 1;
  int64_t nowNs_ = 0;
  int64_t unscaledNowNs_ = 0;
  int64_t deltaNs_ = 0;
  int64_t unscaledDeltaNs_ = 0;
  uint64_t frameCount_ = 0;
};

}  // namespace gw
