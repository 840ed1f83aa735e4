#include "engine/physics/FlatFaceSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/core/Quaternion.h"

namespace gw {
namespace {

using Outcome = FlatFaceSweep::Outcome;
using Answer = FlatFaceSweep::Answer;

// How far inside a face's slab the capsule's segment must stay, sideways, for the face to be the
// nearest part of the box beyond doubt; Bullet's own answers are exact to far less.
constexpr float kInsideSlab = 1e-4f;
// Moves along a face, or away from it, slower than this (metres over the move) are no approach:
// Bullet reports none for them, and a face this far from the capsule (see kLeastStart) could not
// be reached by them within the move anyway.
constexpr float kLeastApproach = 1e-5f;
// Starts closer to a face than this are Bullet's to answer: it counts a millimetre as touching.
constexpr float kLeastStart = 0.0015f;
// A touch this near the end of the move (as a part of it) could be on either side of it.
constexpr float kEndSlack = 1e-4f;
// Two boxes met within this distance of each other, with different normals, are a tie that
// Bullet's own order of boxes would break.
constexpr float kTieSlack = 1e-4f;
constexpr float kSameNormal = 0.9999f;
// The most a move may glide along a face for each metre it goes into it (see AgainstBox).
constexpr float kMostGlide = 0.75f;

constexpr Answer kMiss{Outcome::Miss, 1, {}};
constexpr Answer kUndecided{Outcome::Undecided, 1, {}};

// The face of a box's core whose slab holds both ends of the capsule's segment: the axis it is
// across and which side of the core it lies (+1 or -1), or no face at all.
struct Face {
  int axis = -1;
  float side = 0;
};

Face FaceHolding(Vector3 top, Vector3 bottom, Vector3 core) {
  Face face;
  // Whether the ends still fit one face after this axis. Each axis named by its member: a loop
  // over axis numbers stays a loop, with each coordinate picked by comparing the number.
  auto along = [&](int axis, float Vector3::*member) {
    float a = top.*member, b = bottom.*member, half = core.*member;
    if (std::fabs(a) <= half - kInsideSlab && std::fabs(b) <= half - kInsideSlab) return true;
    float side = a >= half + kInsideSlab && b >= half + kInsideSlab     ? 1.0f
                 : a <= -half - kInsideSlab && b <= -half - kInsideSlab ? -1.0f
                                                                        : 0.0f;
    // Beyond two faces at once (an edge or a corner), or straddling one.
    if (side == 0 || face.axis >= 0) return false;
    face = {axis, side};
    return true;
  };
  if (!along(0, &Vector3::x) || !along(1, &Vector3::y) || !along(2, &Vector3::z)) return {};
  return face;
}

// The squared distance from the segment `a`-`b` to a box centred on the origin along the axes,
// `half` its half extents. Along the segment the distance is a convex function made of at most
// seven quadratic pieces, split where the segment crosses a face's plane: its least value is at
// an end of a piece or at the bottom of one.
float SqrDistanceToCentredBox(Vector3 a, Vector3 b, Vector3 half) {
  Vector3 d = b - a;
  auto sqrDistanceAt = [&](float t) {
    float sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
      float p = a[axis] + d[axis] * t;
      float out = std::fmax(0.0f, std::fabs(p) - half[axis]);
      sum += out * out;
    }
    return sum;
  };
  std::array<float, 8> cuts{0, 1};
  size_t count = 2;
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == 0) continue;
    for (float plane : {-half[axis], half[axis]}) {
      float t = (plane - a[axis]) / d[axis];
      if (t > 0 && t < 1) cuts[count++] = t;
    }
  }
  // At most eight: sorted in place by insertion. (GCC 12 cannot follow the count into std::sort
  // and warns of an overrun past its sixteen-element threshold that cannot happen.)
  for (size_t i = 1; i < count; ++i)
    for (size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  float least = std::fmin(sqrDistanceAt(0), sqrDistanceAt(1));
  for (size_t i = 0; i + 1 < count; ++i) {
    float t0 = cuts[i], t1 = cuts[i + 1];
    least = std::fmin(least, sqrDistanceAt(t1));
    // Within the piece each axis is below, inside or above the box throughout.
    float middle = 0.5f * (t0 + t1), slope = 0, curve = 0;
    for (int axis = 0; axis < 3; ++axis) {
      float p = a[axis] + d[axis] * middle;
      if (std::fabs(p) <= half[axis]) continue;
      float plane = p > 0 ? half[axis] : -half[axis];
      slope += (a[axis] - plane) * d[axis];
      curve += d[axis] * d[axis];
    }
    if (curve > 0) least = std::fmin(least, sqrDistanceAt(std::clamp(-slope / curve, t0, t1)));
  }
  return least;
}

// Whether the capsule, moving along its own upright axis, keeps more than `gap` from Bullet's
// rounded box: its swept volume is then a capsule itself, the segment from its lowest end to its
// highest, and the distance is exact.
bool UprightSweepClearOf(const SweptCapsule& capsule, const MarginBox& box, float gap) {
  Quaternion toLocal = box.box.rotation.Inverse();
  float low = std::fmin(capsule.from.y, capsule.to.y) - capsule.halfSegment;
  float high = std::fmax(capsule.from.y, capsule.to.y) + capsule.halfSegment;
  Vector3 a = toLocal * (Vector3{capsule.from.x, low, capsule.from.z} - box.box.center);
  Vector3 b = toLocal * (Vector3{capsule.from.x, high, capsule.from.z} - box.box.center);
  float clear = capsule.radius + box.margin + gap;
  return SqrDistanceToCentredBox(a, b, box.core) > clear * clear;
}

// The capsule against one box that it is not proven clear of.
Answer AgainstBox(const SweptCapsule& capsule, const MarginBox& box) {
  const Quaternion& rotation = box.box.rotation;
  float norm = rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
               rotation.w * rotation.w;
  if (!(std::fabs(norm - 1) < 1e-5f)) return kUndecided;
  Quaternion toLocal = rotation.Inverse();
  Vector3 up{0, capsule.halfSegment, 0};
  Vector3 top = toLocal * (capsule.from + up - box.box.center);
  Vector3 bottom = toLocal * (capsule.from - up - box.box.center);
  Vector3 move = toLocal * (capsule.to - capsule.from);
  Face face = FaceHolding(top, bottom, box.core);
  if (face.axis < 0) return kUndecided;
  int k = face.axis;
  float reach = capsule.radius + box.margin;
  float start = std::fmin(face.side * top[k], face.side * bottom[k]) - box.core[k] - reach;
  float approach = -face.side * move[k];
  if (approach <= kLeastApproach) {
    if (start > kLeastStart) return kMiss;
    return kUndecided;
  }
  if (!(start > kLeastStart)) return kUndecided;
  // Bullet's normal is not quite the face's: on a move gliding along the face more than it goes
  // into it, that puts Bullet's touch up to 0.05 mm from the exact one. Within this slant it
  // stays within a hundredth of a millimetre.
  Vector3 along = move - Vector3{k == 0 ? move.x : 0, k == 1 ? move.y : 0, k == 2 ? move.z : 0};
  if (along.Length() > kMostGlide * approach) return kUndecided;
  float fraction = start / approach;
  if (fraction > 1 + kEndSlack) return kMiss;
  if (fraction >= 1 - kEndSlack) return kUndecided;
  Face there = FaceHolding(top + move * fraction, bottom + move * fraction, box.core);
  if (there.axis != face.axis || there.side != face.side) return kUndecided;
  Vector3 axis{k == 0 ? face.side : 0, k == 1 ? face.side : 0, k == 2 ? face.side : 0};
  return {Outcome::Hit, fraction, rotation * axis};
}

}  // namespace

Answer FlatFaceSweep::Of(const SweptCapsule& capsule, const std::vector<MarginBox>& boxes,
                         float provenClear) {
  float length = (capsule.to - capsule.from).Length();
  if (!(length > 0)) return kUndecided;
  SweptCapsuleClearance clearance(capsule, provenClear);
  Answer nearest = kMiss;
  // The boxes left undecided, to be looked at again once the nearest hit is known.
  std::array<const MarginBox*, 16> undecided{};
  size_t undecidedCount = 0;
  for (const MarginBox& box : boxes) {
    if (clearance.ClearOf(box.box)) continue;
    Answer answer = AgainstBox(capsule, box);
    if (answer.outcome == Outcome::Undecided) {
      if (undecidedCount == undecided.size()) return kUndecided;
      undecided[undecidedCount++] = &box;
      continue;
    }
    if (answer.outcome == Outcome::Miss) continue;
    if (nearest.outcome == Outcome::Hit &&
        std::fabs(answer.fraction - nearest.fraction) * length <= kTieSlack &&
        Vector3::Dot(answer.normal, nearest.normal) < kSameNormal)
      return kUndecided;
    if (nearest.outcome == Outcome::Miss || answer.fraction < nearest.fraction) nearest = answer;
  }
  if (undecidedCount == 0) return nearest;
  if (nearest.outcome == Outcome::Miss) return kUndecided;
  // The boxes left undecided cannot be met before the hit found if the capsule, stopped a little
  // beyond it, is proven clear of them.
  float cut = std::fmin(1.0f, nearest.fraction + kTieSlack / length);
  SweptCapsule shortened = capsule;
  shortened.to = capsule.from + (capsule.to - capsule.from) * cut;
  SweptCapsuleClearance shortenedClearance(shortened, provenClear);
  bool upright = capsule.from.x == capsule.to.x && capsule.from.z == capsule.to.z;
  for (size_t i = 0; i < undecidedCount; ++i) {
    const MarginBox& box = *undecided[i];
    if (shortenedClearance.ClearOf(box.box)) continue;
    if (!upright || !UprightSweepClearOf(shortened, box, provenClear)) return kUndecided;
  }
  return nearest;
}

}  // namespace gw
