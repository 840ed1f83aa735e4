#pragma once

#include "engine/core/Vector.h"

namespace gw {

// Where the sounds are heard from: the main camera, as a player hears the world.
struct AudioListenerPose {
  Vector3 position;
  Vector3 right = Vector3::Right();  // the listener's right ear points this way
};

// How a sound is heard in each ear, as shares of its volume.
struct StereoGain {
  float left = 1;
  float right = 1;
};

// How a source places its sound in the world.
struct SpatialSettings {
  float blend = 0;         // 0 plain stereo, 1 fully placed in 3D; between them a mix
  float minDistance = 1;   // full volume up to here
  float maxDistance = 50;  // silent from here on
};

// The loudness of a placed sound by distance: 1 up to `minDistance`, then falling off as
// minDistance / distance, tapered so that it reaches 0 exactly at `maxDistance`; a maximum at or
// under the minimum gives full volume to the minimum and silence beyond it.
float DistanceFalloff(float distance, float minDistance, float maxDistance);

// The gains of a sound at `source` for `listener`: its distance falloff, and panned towards the
// ear it is on (a sound ahead or behind is heard alike in both; one to the side is heard mostly,
// never only, in the near ear), mixed with plain stereo by `settings.blend`. Anything not a
// number reads as plain stereo.
StereoGain SpatialGain(const AudioListenerPose& listener, Vector3 source,
                       const SpatialSettings& settings);

}  // namespace gw
