#include "engine/audio/SpatialGain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw {
namespace {

// How far a sound to one side moves towards that ear: the far ear still hears some of it.
constexpr float kPanWidth = 0.85f;

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

float DistanceFalloff(float distance, float minDistance, float maxDistance) {
  float near = std::max(0.0f, minDistance);
  if (!(distance > near)) return 1;  // also a distance that is not a number
  if (!(maxDistance > near) || distance >= maxDistance) return 0;
  float inverse = near > 0 ? near / distance : 1;
  float taper = (maxDistance - distance) / (maxDistance - near);
  return std::clamp(inverse * taper, 0.0f, 1.0f);
}

StereoGain SpatialGain(const AudioListenerPose& listener, Vector3 source,
                       const SpatialSettings& settings) {
  float blend = std::isfinite(settings.blend) ? std::clamp(settings.blend, 0.0f, 1.0f) : 0.0f;
  if (blend <= 0 || !Finite(source) || !Finite(listener.position) || !Finite(listener.right))
    return {};
  Vector3 toSource = source - listener.position;
  float distance = toSource.Length();
  float loudness = DistanceFalloff(distance, settings.minDistance, settings.maxDistance);
  float side = 0;
  float earLength = listener.right.Length();
  if (distance > 1e-4f && earLength > 1e-6f)
    side = Vector3::Dot(toSource, listener.right) / (distance * earLength);
  // Equal-power panning, scaled so that a sound straight ahead keeps its full level.
  float angle = (std::clamp(side, -1.0f, 1.0f) * kPanWidth + 1) * std::numbers::pi_v<float> / 4;
  float left = std::min(1.0f, std::numbers::sqrt2_v<float> * std::cos(angle)) * loudness;
  float right = std::min(1.0f, std::numbers::sqrt2_v<float> * std::sin(angle)) * loudness;
  return {1 + (left - 1) * blend, 1 + (right - 1) * blend};
}

}  // namespace gw
