#pragma once

namespace gw {

class Transform;

// The tween package's operations on every tween at once.
namespace Tweens {

// Stops every tween that runs on `transform`, leaving it where it is (not completing it).
// Returns how many were stopped.
int Kill(Transform& transform);

}  // namespace Tweens
}  // namespace gw
