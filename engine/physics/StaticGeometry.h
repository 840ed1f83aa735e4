#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/FlatFaceSweep.h"
#include "engine/physics/SweptCapsuleClearance.h"
#include "engine/physics/WorldShape.h"

namespace gw {

// A character's body for moving through the level: an upright capsule standing on its pivot
// (the feet), `height` tall end to end.
struct CharacterBody {
  float radius = 0.4f;
  float height = 1.8f;
  // Ledges up to this high are walked onto; higher ones stop the character like a wall.
  float stepHeight = 0.45f;
};

// What a character keeps between moves.
struct CharacterMotion {
  float verticalSpeed = 0;  // m/s, negative while falling
  bool grounded = false;
};

// The solid level geometry as a Bullet collision world of boxes: character sweeps, the
// character move built on them, and ray casts that only walls stop (line of sight).
class StaticGeometry {
 public:
  static constexpr float kGravity = 9.81f;
  // Bullet counts a swept capsule that comes within a millimetre of a box as touching it, and a
  // contact only once they overlap: a box proven this far away takes part in neither.
  static constexpr float kProvenClear = 0.0015f;

  StaticGeometry();
  ~StaticGeometry();
  StaticGeometry(const StaticGeometry&) = delete;
  StaticGeometry& operator=(const StaticGeometry&) = delete;

  // Replaces every box. Only the box kind of `boxes` is read.
  void Rebuild(const std::vector<WorldShape>& boxes);
  const std::vector<WorldShape>& boxes() const { return boxes_; }
  bool empty() const { return boxes_.empty(); }
  // Changes with every Rebuild that changes the boxes, unique across worlds: a navigation mesh
  // built from one set of boxes can tell whether it still matches.
  uint64_t generation() const { return generation_; }

  // Moves a character's feet by `displacement` (horizontal walking; its vertical part is
  // ignored, gravity is applied here): steps up onto low ledges, slides along walls, follows
  // the ground down and falls off edges. Sweeps are continuous, so no speed or frame time
  // carries a character through a wall. Without any geometry the move is a plain translation.
  // A fall never starts where no ground lies below at all: the world has no floor to land on.
  Vector3 MoveCharacter(Vector3 feet, Vector3 displacement, float deltaTime,
                        const CharacterBody& body, CharacterMotion& motion) const;

  // The first wall a segment meets, as the distance along it; nothing when the line is clear.
  std::optional<float> Raycast(Vector3 from, Vector3 to) const;
  bool LineOfSight(Vector3 from, Vector3 to) const { return !Raycast(from, to); }

 private:
  struct Bullet;
  struct SweepHit {
    float fraction = 1;
    Vector3 normal;
  };

  // Whether the swept capsule is proven to stay clear of every box,
  // so that no exact sweep or contact test could find anything.
  bool ClearOfEveryBox(const SweptCapsule& capsule) const;
  // The capsule from `fromFeet` to `toFeet`: the first wall it would touch. Bullet reports no
  // hit for a surface the capsule starts on and moves along or away from.
  std::optional<SweepHit> Sweep(Vector3 fromFeet, Vector3 toFeet, const CharacterBody& body) const;
  // Pushes a capsule that starts inside a box out of it.
  Vector3 Depenetrate(Vector3 feet, const CharacterBody& body) const;
  // Walks the capsule along `move` on the ground plane, sliding along what it meets.
  Vector3 Slide(Vector3 feet, Vector3 move, const CharacterBody& body) const;
  struct Descent {
    Vector3 feet;
    bool landed;  // on ground flat enough to stand on (or on an edge, with `onEdges`)
    Vector3 normal;
  };
  // Lowers the capsule by up to `distance`, sliding off edges and slopes too steep to stand on.
  Descent Descend(Vector3 feet, float distance, const CharacterBody& body,
                  bool onEdges = false) const;

  std::vector<WorldShape> boxes_;
  std::vector<MarginBox> marginBoxes_;  // the same boxes with the margins Bullet gave them
  std::unique_ptr<Bullet> bullet_;
  uint64_t generation_ = 0;
};

}  // namespace gw
