#include "engine/physics/FlatFaceSweep.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/physics/StaticGeometry.h"

namespace gw {
namespace {

using Outcome = FlatFaceSweep::Outcome;

btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}

Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

btTransform At(Vector3 point) {
  btTransform t;
  t.setIdentity();
  t.setOrigin(ToBt(point));
  return t;
}

struct BulletHit {
  float fraction;
  Vector3 normal;
};

// Boxes in a Bullet collision world, swept as the character move sweeps them, with the margins
// Bullet gave each of them.
class BoxesWorld {
 public:
  explicit BoxesWorld(const std::vector<WorldShape>& boxes) {
    for (const WorldShape& box : boxes) {
      auto shape = std::make_unique<btBoxShape>(ToBt(box.halfExtents));
      auto object = std::make_unique<btCollisionObject>();
      btTransform t;
      t.setOrigin(ToBt(box.center));
      t.setRotation(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w));
      object->setWorldTransform(t);
      object->setCollisionShape(shape.get());
      world_.addCollisionObject(object.get());
      margins_.push_back({box, FromBt(shape->getImplicitShapeDimensions()), shape->getMargin()});
      shapes_.push_back(std::move(shape));
      objects_.push_back(std::move(object));
    }
    world_.updateAabbs();
  }
  ~BoxesWorld() {
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }

  std::optional<BulletHit> Sweep(const SweptCapsule& c) {
    btCapsuleShape capsule(c.radius, 2 * c.halfSegment);
    btCollisionWorld::ClosestConvexResultCallback hit(ToBt(c.from), ToBt(c.to));
    world_.convexSweepTest(&capsule, At(c.from), At(c.to), hit);
    if (!hit.hasHit()) return std::nullopt;
    return BulletHit{hit.m_closestHitFraction, FromBt(hit.m_hitNormalWorld.normalized())};
  }

  const std::vector<MarginBox>& margins() const { return margins_; }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<MarginBox> margins_;
};

// A small level: a floor of two tiles meeting at x = 0, a wall, a step, a ramp, a crate turned
// about the vertical and a box turned every way, and a thin plate (Bullet shrinks its margin).
std::vector<WorldShape> Level() {
  return {
      WorldShape::Box({-5, -0.5f, 0}, {}, {5, 0.5f, 10}),
      WorldShape::Box({5, -0.5f, 0}, {}, {5, 0.5f, 10}),
      WorldShape::Box({0, 1.5f, 8}, {}, {10, 1.5f, 0.25f}),
      WorldShape::Box({-3, 0.15f, -3}, {}, {1, 0.15f, 1}),
      WorldShape::Box({4, 0.5f, -4}, Quaternion::Euler(-20, 0, 0), {1.5f, 0.2f, 2.5f}),
      WorldShape::Box({2, 0.6f, 3}, Quaternion::Euler(0, 35, 0), {0.6f, 0.6f, 0.6f}),
      WorldShape::Box({-6, 1.2f, 4}, Quaternion::Euler(25, 40, -15), {0.8f, 0.5f, 0.7f}),
      WorldShape::Box({7, 0.01f, 5}, {}, {1, 0.01f, 1}),
  };
}

std::string Describe(const SweptCapsule& c) {
  auto v = [](Vector3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           ")";
  };
  return "capsule from " + v(c.from) + " to " + v(c.to) + ", radius " + std::to_string(c.radius) +
         ", half segment " + std::to_string(c.halfSegment);
}

// Whatever the flat faces decide must be what Bullet's sweep answers: the same hit or miss, the
// same touch to within a hundredth of a millimetre and the same normal.
void ExpectAsBullet(BoxesWorld& bullet, const SweptCapsule& c, const FlatFaceSweep::Answer& got) {
  std::optional<BulletHit> want = bullet.Sweep(c);
  ASSERT_EQ(got.outcome == Outcome::Hit, want.has_value()) << Describe(c);
  if (!want) return;
  float length = (c.to - c.from).Length();
  EXPECT_NEAR(got.fraction * length, want->fraction * length, 1e-5f) << Describe(c);
  EXPECT_GT(Vector3::Dot(got.normal, want->normal), 0.9999f) << Describe(c);
}

TEST(FlatFaceSweepTest, AnswersTheCharacterMovesAsBulletDoes) {
  BoxesWorld bullet(Level());
  float gap = StaticGeometry::kProvenClear;
  struct Case {
    const char* what;
    SweptCapsule capsule;
    Outcome outcome;
  } cases[] = {
      // The character's capsule: 0.4 m round, 1.8 m tall, its middle 0.9 m above its feet.
      {"dropping onto the middle of a floor tile",
       {{-4, 1.4f, 2}, {-4, 0.4f, 2}, 0.5f, 0.4f},
       Outcome::Hit},
      {"dropping onto the seam of two tiles",
       {{0.1f, 1.4f, 2}, {0.1f, 0.4f, 2}, 0.5f, 0.4f},
       Outcome::Hit},
      {"walking into the wall", {{1, 0.902f, 6}, {1, 0.902f, 7.9f}, 0.5f, 0.4f}, Outcome::Hit},
      {"walking along the floor", {{1, 0.902f, 0}, {2, 0.902f, 1}, 0.5f, 0.4f}, Outcome::Miss},
      {"stepping up from the floor", {{1, 0.902f, 0}, {1, 1.352f, 0}, 0.5f, 0.4f}, Outcome::Miss},
      {"dropping onto the ramp", {{4, 2.5f, -4}, {4, 1, -4}, 0.5f, 0.4f}, Outcome::Hit},
      {"dropping onto the turned crate", {{2, 2.5f, 3}, {2, 1.5f, 3}, 0.5f, 0.4f}, Outcome::Hit},
      {"dropping onto the step's edge",
       {{-2, 1.4f, -3}, {-2, 0.5f, -3}, 0.5f, 0.4f},
       Outcome::Undecided},
  };
  for (const Case& c : cases) {
    FlatFaceSweep::Answer got = FlatFaceSweep::Of(c.capsule, bullet.margins(), gap);
    EXPECT_EQ(got.outcome, c.outcome) << c.what;
    if (got.outcome != Outcome::Undecided) ExpectAsBullet(bullet, c.capsule, got);
  }
}

// Random capsules moved every way through the level: every case decided must agree with Bullet,
// and most of the drops onto the floor, the character move's one sweep a frame, are decided.
TEST(FlatFaceSweepTest, DecidesOnlyWhatBulletAgreesWith) {
  BoxesWorld bullet(Level());
  float gap = StaticGeometry::kProvenClear;
  std::mt19937 random(20261225);
  std::uniform_real_distribution<float> unit(-1, 1), spot(-9, 9);
  int decided = 0, hits = 0, dropsDecided = 0, drops = 0;
  for (int m = 0; m < 6000; ++m) {
    SweptCapsule c{{spot(random), 0.5f + (unit(random) + 1) * 1.5f, spot(random)},
                   {},
                   (unit(random) + 1) * 0.6f,
                   0.05f + (unit(random) + 1) * 0.3f};
    bool drop = m % 2 == 0;
    Vector3 move = drop ? Vector3{0, -1, 0} : Vector3{unit(random), unit(random), unit(random)};
    c.to = c.from + move.Normalized() * ((unit(random) + 1) * 2);
    FlatFaceSweep::Answer got = FlatFaceSweep::Of(c, bullet.margins(), gap);
    drops += drop;
    if (got.outcome == Outcome::Undecided) continue;
    ++decided;
    dropsDecided += drop;
    hits += got.outcome == Outcome::Hit;
    ExpectAsBullet(bullet, c, got);
  }
  // Both answers are reached, and most drops need no Bullet sweep.
  EXPECT_GT(hits, 500);
  EXPECT_GT(decided - hits, 500);
  EXPECT_GT(dropsDecided, drops * 2 / 3);
}

}  // namespace
}  // namespace gw
