#include "engine/physics/SweptCapsuleClearance.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/physics/StaticGeometry.h"
#include "tests/engine/physics/BulletBoxes.h"

namespace gw {
namespace {

// One box in a Bullet world of its own, asked the two questions the character move asks of it.
class OneBoxWorld {
 public:
  explicit OneBoxWorld(const WorldShape& box) : boxes_({box}) {}
  bool SweepHits(const SweptCapsule& c) { return boxes_.Sweep(c).has_value(); }
  bool Overlaps(const SweptCapsule& c) { return boxes_.Overlaps(c); }

 private:
  test::BulletBoxes boxes_;
};

SweptCapsule Character(Vector3 fromCenter, Vector3 toCenter) {
  return {fromCenter, toCenter, 0.5f, 0.4f};
}

TEST(SweptCapsuleClearanceTest, TheUsualMovesOfAWalkAreProvenClearOfTheFloor) {
  // The floor's top at y = 0; the character's feet 2 mm above it, as a sweep leaves them.
  WorldShape floor = WorldShape::Box({0, -0.5f, 0}, {}, {30, 0.5f, 30});
  Vector3 standing{0, 0.002f + 0.9f, 0};
  float gap = StaticGeometry::kProvenClear;
  struct Case {
    const char* what;
    Vector3 to;
    bool clear;
  } cases[] = {
      {"standing still", standing, true},
      {"walking across", standing + Vector3{0.1f, 0, 0.05f}, true},
      {"stepping up", standing + Vector3{0, 0.45f, 0}, true},
      {"dropping onto it", standing - Vector3{0, 0.01f, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SweptCapsuleClearance(Character(standing, c.to), gap).ClearOf(floor), c.clear)
        << c.what;
  // Far from a box, its bounds alone answer; beside a wall, its own axes do.
  EXPECT_TRUE(SweptCapsuleClearance(Character({50, 1, 0}, {51, 1, 0}), gap).ClearOf(floor));
  WorldShape wall = WorldShape::Box({0, 1.5f, 2}, Quaternion::Euler(0, 30, 0), {5, 1.5f, 0.2f});
  EXPECT_FALSE(SweptCapsuleClearance(Character({0, 0.9f, 0}, {0, 0.9f, 3}), gap).ClearOf(wall));
}

// A proof of clearance lets the character move skip Bullet's own sweep and contact test, so it
// must never be given where Bullet would find a touch: random boxes, turned every way, against
// random moves that end at, near and inside them.
TEST(SweptCapsuleClearanceTest, NeverClearWhereBulletFindsATouch) {
  std::mt19937 random(20261225);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.05f, 4), angle(-180, 180);
  int provenClear = 0;
  for (int b = 0; b < 60; ++b) {
    WorldShape box = WorldShape::Box({unit(random) * 3, unit(random) * 3, unit(random) * 3},
                                     Quaternion::Euler(angle(random), angle(random), angle(random)),
                                     {size(random), size(random), size(random)});
    OneBoxWorld bullet(box);
    for (int m = 0; m < 200; ++m) {
      SweptCapsule c{{unit(random) * 6, unit(random) * 6, unit(random) * 6},
                     {},
                     (unit(random) + 1) * 0.6f,
                     0.05f + (unit(random) + 1) * 0.3f};
      // Moves of every length, some of them none at all (the contact test's case).
      Vector3 move{unit(random), unit(random), unit(random)};
      float length = m % 4 == 0 ? 0.0f : (unit(random) + 1) * (m % 3 == 0 ? 0.02f : 3.0f);
      c.to = c.from + move.Normalized() * length;
      if (!SweptCapsuleClearance(c, StaticGeometry::kProvenClear).ClearOf(box)) continue;
      ++provenClear;
      std::string what = "box " + std::to_string(b) + ", move " + std::to_string(m);
      if (length > 0) {
        EXPECT_FALSE(bullet.SweepHits(c)) << what;
      }
      EXPECT_FALSE(bullet.Overlaps(c)) << what;
    }
  }
  // The cases must reach both answers for the check to say anything.
  EXPECT_GT(provenClear, 1000);
  EXPECT_LT(provenClear, 60 * 200);
}

// The narrow cases: a capsule a hair beyond one of a turned box's faces, gliding along it or
// leaving it, at gaps on both sides of the proven one.
TEST(SweptCapsuleClearanceTest, NeverClearWhereBulletFindsATouchAlongAFace) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.3f, 3), angle(-180, 180);
  const float gaps[] = {0.0002f, 0.0008f, 0.0012f, 0.0016f, 0.002f, 0.003f, 0.01f};
  int checked = 0;
  for (int b = 0; b < 40; ++b) {
    WorldShape box = WorldShape::Box({}, Quaternion::Euler(angle(random), angle(random), 0),
                                     {size(random), size(random), size(random)});
    OneBoxWorld bullet(box);
    const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float halves[] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    for (int face = 0; face < 6; ++face) {
      Vector3 normal = box.rotation * (axes[face % 3] * (face < 3 ? 1.0f : -1.0f));
      float half = halves[face % 3];
      for (float gap : gaps) {
        SweptCapsule c{{}, {}, 0.5f, 0.4f};
        // The capsule's own reach along the normal: its end spheres and its upright middle.
        float reach = c.radius + c.halfSegment * std::fabs(normal.y);
        Vector3 across = Vector3::Cross(normal, Vector3{0.3f, 0.8f, 0.5f}.Normalized());
        across = across.Normalized() * (unit(random) * 0.2f);
        c.from = normal * (half + gap + reach) + across;
        Vector3 glide = Vector3::Cross(normal, across).Normalized() * 0.5f;
        for (Vector3 to : {c.from, c.from + glide, c.from + normal * 0.3f}) {
          c.to = to;
          if (!SweptCapsuleClearance(c, StaticGeometry::kProvenClear).ClearOf(box)) continue;
          ++checked;
          std::string what = "box " + std::to_string(b) + ", face " + std::to_string(face) +
                             ", gap " + std::to_string(gap);
          if (to == c.from) {
            EXPECT_FALSE(bullet.Overlaps(c)) << what;
          } else {
            EXPECT_FALSE(bullet.SweepHits(c)) << what;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 40 * 6 * 3 * 3);
}

}  // namespace
}  // namespace gw
