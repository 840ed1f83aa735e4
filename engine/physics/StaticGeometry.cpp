#include "engine/physics/StaticGeometry.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gw {
namespace {

// Distance kept from a wall after a sweep stops at it, so that the next sweep starts clear.
constexpr float kSkin = 0.002f;
// How far below a character ground is still looked for before it is allowed to fall: a level
// without a floor there keeps the character where it is instead of dropping it forever.
constexpr float kFloorSearch = 200;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// The least upward part of a surface's normal for standing on it (about 45 degrees).
constexpr float kMinGroundNormal = 0.7f;
// Resting on an edge while stepping up: anything not facing down.
constexpr float kMinEdgeNormal = 0.05f;

std::atomic<uint64_t> nextGeneration{1};

btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// The capsule stands on its feet: its centre is half its height above them.
float CenterHeight(const CharacterBody& body) {
  return std::max(body.height, 2 * body.radius) * 0.5f;
}

btTransform At(Vector3 point) {
  btTransform t;
  t.setIdentity();
  t.setOrigin(ToBt(point));
  return t;
}

// The deepest push out of every box the capsule is inside.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCallback(const btCollisionObject* self_) : self(self_) {}

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    (void)second;
    float depth = static_cast<float>(-point.getDistance());
    if (depth <= 0) return 0;
    // The normal is on the second object; it points towards the first.
    btVector3 out =
        first->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    // Never down: a character caught inside a box must not be pushed through the floor.
    if (out.y() < 0) out.setY(0);
    push += FromBt(out) * (depth + kSkin);
    found = true;
    return 0;
  }

  const btCollisionObject* self;
  Vector3 push;
  bool found = false;
};

// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms: some 4 MB
// written through when the world is made (four fifths of a headless start's page faults), for a
// world of static boxes whose only contacts are the few a contact test makes and frees at once.
// Past the pools, Bullet takes memory from the heap.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}

SweptCapsule CapsuleOf(const CharacterBody& body, Vector3 fromFeet, Vector3 toFeet) {
  float radius = std::max(0.01f, body.radius);
  float cylinder = std::max(0.0f, body.height - 2 * radius);
  Vector3 up{0, CenterHeight(body), 0};
  return {fromFeet + up, toFeet + up, cylinder * 0.5f, radius};
}

}  // namespace

struct StaticGeometry::Bullet {
  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  ~Bullet() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
};

StaticGeometry::StaticGeometry()
    : bullet_(std::make_unique<Bullet>()), generation_(nextGeneration.fetch_add(1)) {}

StaticGeometry::~StaticGeometry() = default;

void StaticGeometry::Rebuild(const std::vector<WorldShape>& boxes) {
  std::vector<WorldShape> solid;
  for (const WorldShape& box : boxes)
    if (box.kind == WorldShape::Kind::Box) solid.push_back(box);
  // The same boxes keep their generation: a trigger or a box elsewhere coming and going must
  // not cost every navigation mesh built from them a rebuild.
  auto same = [](const WorldShape& a, const WorldShape& b) {
    return a.center == b.center && a.rotation == b.rotation && a.halfExtents == b.halfExtents;
  };
  if (bullet_ && std::equal(solid.begin(), solid.end(), boxes_.begin(), boxes_.end(), same)) return;
  bullet_ = std::make_unique<Bullet>();
  boxes_.clear();
  marginBoxes_.clear();
  for (const WorldShape& box : solid) {
    boxes_.push_back(box);
    auto shape = std::make_unique<btBoxShape>(ToBt(box.halfExtents));
    marginBoxes_.push_back({box, FromBt(shape->getImplicitShapeDimensions()), shape->getMargin()});
    auto object = std::make_unique<btCollisionObject>();
    btTransform t;
    t.setOrigin(ToBt(box.center));
    t.setRotation(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w));
    object->setWorldTransform(t);
    object->setCollisionShape(shape.get());
    bullet_->world.addCollisionObject(object.get());
    bullet_->shapes.push_back(std::move(shape));
    bullet_->objects.push_back(std::move(object));
  }
  bullet_->world.updateAabbs();
  generation_ = nextGeneration.fetch_add(1);
}

bool StaticGeometry::ClearOfEveryBox(const SweptCapsule& capsule) const {
  SweptCapsuleClearance clearance(capsule, kProvenClear);
  return std::all_of(boxes_.begin(), boxes_.end(),
                     [&](const WorldShape& box) { return clearance.ClearOf(box); });
}

std::optional<StaticGeometry::SweepHit> StaticGeometry::Sweep(Vector3 fromFeet, Vector3 toFeet,
                                                              const CharacterBody& body) const {
  if ((toFeet - fromFeet).SqrLength() < 1e-12f) return std::nullopt;
  SweptCapsule swept = CapsuleOf(body, fromFeet, toFeet);
  // Most sweeps of a walk pass every box by or meet the flat of a face, the floor's or a wall's:
  // Bullet's own sweep is for those that reach an edge.
  FlatFaceSweep::Answer flat = FlatFaceSweep::Of(swept, marginBoxes_, kProvenClear);
  if (flat.outcome == FlatFaceSweep::Outcome::Miss) return std::nullopt;
  if (flat.outcome == FlatFaceSweep::Outcome::Hit) return SweepHit{flat.fraction, flat.normal};
  btCapsuleShape capsule(swept.radius, 2 * swept.halfSegment);
  btCollisionWorld::ClosestConvexResultCallback callback(ToBt(swept.from), ToBt(swept.to));
  bullet_->world.convexSweepTest(&capsule, At(swept.from), At(swept.to), callback);
  if (!callback.hasHit()) return std::nullopt;
  return SweepHit{static_cast<float>(callback.m_closestHitFraction),
                  FromBt(callback.m_hitNormalWorld.normalized())};
}

Vector3 StaticGeometry::Depenetrate(Vector3 feet, const CharacterBody& body) const {
  SweptCapsule standing = CapsuleOf(body, feet, feet);
  if (ClearOfEveryBox(standing)) return feet;
  btCapsuleShape capsule(standing.radius, 2 * standing.halfSegment);
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  Vector3 up{0, CenterHeight(body), 0};
  for (int i = 0; i < kDepenetrationIterations; ++i) {
    probe.setWorldTransform(At(feet + up));
    PenetrationCallback callback(&probe);
    bullet_->world.contactTest(&probe, callback);
    if (!callback.found) break;
    feet = feet + callback.push;
  }
  return feet;
}

Vector3 StaticGeometry::Slide(Vector3 feet, Vector3 move, const CharacterBody& body) const {
  for (int i = 0; i < kSlideIterations && move.SqrLength() > 1e-10f; ++i) {
    std::optional<SweepHit> hit = Sweep(feet, feet + move, body);
    if (!hit) return feet + move;
    float length = move.Length();
    float fraction = std::max(0.0f, hit->fraction - kSkin / length);
    feet = feet + move * fraction;
    Vector3 rest = move * (1 - fraction);
    // Slide along the wall: take away the part of the rest that goes into it.
    Vector3 wall = Flat(hit->normal);
    if (wall.SqrLength() < 1e-6f) break;
    wall = wall.Normalized();
    rest = rest - wall * Vector3::Dot(rest, wall);
    move = Flat(rest);
  }
  return feet;
}

StaticGeometry::Descent StaticGeometry::Descend(Vector3 feet, float distance,
                                                const CharacterBody& body, bool onEdges) const {
  Vector3 move{0, -distance, 0};
  for (int i = 0; i < kSlideIterations && move.SqrLength() > 1e-10f; ++i) {
    std::optional<SweepHit> hit = Sweep(feet, feet + move, body);
    if (!hit) return {feet + move, false, {}};
    float fraction = std::max(0.0f, hit->fraction - kSkin / move.Length());
    feet = feet + move * fraction;
    if (hit->normal.y >= (onEdges ? kMinEdgeNormal : kMinGroundNormal))
      return {feet, true, hit->normal};
    // An edge or a slope too steep to stand on: slide off it.
    Vector3 rest = move * (1 - fraction);
    move = rest - hit->normal * Vector3::Dot(rest, hit->normal);
  }
  return {feet, false, {}};
}

Vector3 StaticGeometry::MoveCharacter(Vector3 feet, Vector3 displacement, float deltaTime,
                                      const CharacterBody& body, CharacterMotion& motion) const {
  Vector3 walk = Flat(displacement);
  if (empty()) {
    motion = CharacterMotion{};
    return feet + walk;
  }
  feet = Depenetrate(feet, body);
  float dt = std::max(0.0f, deltaTime);
  motion.verticalSpeed = motion.grounded ? 0 : motion.verticalSpeed - kGravity * dt;
  float fall = std::max(0.0f, -motion.verticalSpeed * dt);
  // A character on the ground follows it down steps; one in the air drops by its fall.
  float follow = motion.grounded ? std::max(0.0f, body.stepHeight) : 0;

  // On the ground: up by a step (less under a low ceiling), across, then down onto what lies
  // there. Where that lands on no ground (the rounded foot caught on a ledge too high), the
  // walk is made again without the step.
  if (motion.grounded && body.stepHeight > 0) {
    Vector3 top = feet + Vector3{0, body.stepHeight, 0};
    if (std::optional<SweepHit> ceiling = Sweep(feet, top, body))
      top = feet + Vector3{0, std::max(0.0f, body.stepHeight * ceiling->fraction - kSkin), 0};
    float raised = top.y - feet.y;
    // The rounded foot may come to rest on the ledge's edge: that is a step taken as long as the
    // edge itself is no higher than a step.
    Descent stepped = Descend(Slide(top, walk, body), raised + follow, body, true);
    float footRadius = std::min(body.radius, CenterHeight(body));
    float contact = stepped.feet.y + footRadius * (1 - stepped.normal.y);
    if (stepped.landed && contact <= feet.y + body.stepHeight + 1e-3f) {
      motion.verticalSpeed = 0;
      return stepped.feet;
    }
  }
  Vector3 across = Slide(feet, walk, body);
  Descent down = Descend(across, follow + fall, body);
  if (down.landed) {
    motion.grounded = true;
    motion.verticalSpeed = 0;
    return down.feet;
  }
  if (!Sweep(across, across - Vector3{0, kFloorSearch, 0}, body)) {
    motion = CharacterMotion{};
    return across;
  }
  motion.grounded = false;
  return down.feet;
}

std::optional<float> StaticGeometry::Raycast(Vector3 from, Vector3 to) const {
  Vector3 along = to - from;
  float length = along.Length();
  if (empty() || length < 1e-6f) return std::nullopt;
  // A plain slab test per box beats the physics library's convex cast: a crowd asks this of
  // every character every frame, and a level holds a few dozen boxes, most rejected by bounds.
  Vector3 direction = along * (1 / length);
  Vector3 lo{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)};
  Vector3 hi{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)};
  std::optional<float> nearest;
  for (const WorldShape& box : boxes_) {
    if (box.boundsMax.x < lo.x || box.boundsMin.x > hi.x || box.boundsMax.y < lo.y ||
        box.boundsMin.y > hi.y || box.boundsMax.z < lo.z || box.boundsMin.z > hi.z)
      continue;
    if (auto hit = IntersectRay(box, from, direction, nearest.value_or(length)))
      if (!nearest || hit->distance < *nearest) nearest = hit->distance;
  }
  return nearest;
}

}  // namespace gw
