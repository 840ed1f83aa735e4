/*
 * Checks overlap, containment and ray queries on spheres, boxes and capsules. Tables of named
 * cases hold hand-worked answers: each row becomes one parameterized test, whose body makes the
 * query and compares, and its description serves as both test name and failure message. A last
 * test needs no table, because it picks a point on a box face first and builds the ray backwards
 * from it, so the right distance is known beforehand. The shapes are plain values and no test
 * shares mutable state with another.
 */
#include "engine/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace gw {
namespace {

// Test names from the case descriptions.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest takes no spaces or punctuation in a parameterized name, so "point in turned box's
  // corner" becomes "point_in_turned_box_s_corner". Names must also be unique within a suite, so
  // two descriptions may not differ in punctuation alone.
  std::string name;
  // The cast matters where char is signed: std::isalnum is undefined for negative values other
  // than EOF.
  for (char ch : info.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

const Quaternion kTurned45 = Quaternion::Euler(0, 45, 0);  // about the vertical axis

WorldShape Ball(Vector3 c, float r) {
  return WorldShape::Sphere(c, r);
}
// `half` is half a side, so 0.5 makes a cube of side 1.
WorldShape Cube(Vector3 c, float half, Quaternion q = {}) {
  return WorldShape::Box(c, q, {half, half, half});
}
// `a` and `b` are the centres of the round ends, not the tips: from (0, -1, 0) to (0, 1, 0) with
// radius 0.5 the capsule reaches up to y = 1.5.
WorldShape Pill(Vector3 a, Vector3 b, float r) {
  return WorldShape::Capsule(a, b, r);
}

struct OverlapCase {
  std::string what;
  WorldShape a, b;
  bool overlaps;
};

class WorldShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(WorldShapeOverlapTest, AgreesBothWays) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.what;
  EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.what << " (swapped)";
}

// The corner of a unit cube turned 45 degrees reaches sqrt(2) * 0.5 = 0.707 along x.
INSTANTIATE_TEST_SUITE_P(
    Pairs, WorldShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"spheres apart", Ball({0, 0, 0}, 1), Ball({2.01f, 0, 0}, 1), false},
        OverlapCase{"spheres touching", Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1), true},
        OverlapCase{"sphere inside sphere", Ball({0, 0, 0}, 3), Ball({1, 0, 0}, 0.1f), true},
        OverlapCase{"point inside box", Cube({0, 0, 0}, 0.5f), Ball({0.49f, 0.49f, 0.49f}, 0),
                    true},
        OverlapCase{"point just outside box", Cube({0, 0, 0}, 0.5f), Ball({0.51f, 0, 0}, 0), false},
        OverlapCase{"point in turned box's corner", Cube({0, 0, 0}, 0.5f, kTurned45),
                    Ball({0.7f, 0, 0}, 0), true},
        OverlapCase{"point deep in a large turned box", Cube({0, 0, 0}, 2, kTurned45),
                    Ball({2.7f, 0, 0}, 0), true},
        OverlapCase{"thin capsule inside turned box", Cube({0, 0, 0}, 2, kTurned45),
                    Pill({-0.5f, 0, 0}, {0.5f, 0, 0}, 0), true},
        OverlapCase{"point beside turned box's face", Cube({0, 0, 0}, 0.5f, kTurned45),
                    Ball({0.5f, 0, 0.5f}, 0), false},
        OverlapCase{"sphere near box corner, outside", Cube({0, 0, 0}, 0.5f), Ball({1, 1, 0}, 0.6f),
                    false},
        OverlapCase{"sphere on box face", Cube({0, 0, 0}, 0.5f), Ball({1, 0, 0}, 0.6f), true},
        OverlapCase{"boxes whose bounds meet but turned apart", Cube({0, 0, 0}, 0.5f, kTurned45),
                    Cube({1.15f, 0, 0.6f}, 0.5f, kTurned45), false},
        OverlapCase{"turned box corner into box face", Cube({0, 0, 0}, 0.5f, kTurned45),
                    Cube({1.15f, 0, 0}, 0.5f), true},
        OverlapCase{"boxes apart", Cube({0, 0, 0}, 0.5f), Cube({1.1f, 0, 0}, 0.5f), false},
        OverlapCase{"capsule side against sphere", Pill({0, -1, 0}, {0, 1, 0}, 0.5f),
                    Ball({0.9f, 0.5f, 0}, 0.5f), true},
        OverlapCase{"sphere above capsule end", Pill({0, -1, 0}, {0, 1, 0}, 0.5f),
                    Ball({0, 2.1f, 0}, 0.5f), false},
        OverlapCase{"crossed capsules", Pill({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    Pill({0, 0.3f, -2}, {0, 0.3f, 2}, 0.2f), true},
        OverlapCase{"parallel capsules apart", Pill({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    Pill({-2, 0.5f, 0}, {2, 0.5f, 0}, 0.2f), false},
        OverlapCase{"capsule through box, ends outside", Cube({0, 0, 0}, 0.5f),
                    Pill({-3, 0, 0}, {3, 0, 0}, 0.1f), true},
        OverlapCase{"capsule passing beside box corner", Cube({0, 0, 0}, 0.5f),
                    Pill({-3, 0.9f, 0.9f}, {3, 0.9f, 0.9f}, 0.5f), false},
        OverlapCase{"capsule grazing box edge", Cube({0, 0, 0}, 0.5f),
                    Pill({-3, 0.8f, 0.8f}, {3, 0.8f, 0.8f}, 0.5f), true}),
    CaseName<OverlapCase>);

TEST(WorldShapeContainsTest, TurnedBoxContainsOnlyItsOwnVolume) {
  WorldShape box = WorldShape::Box({10, 0, 0}, kTurned45, {1, 0.5f, 0.25f});
  // The half extent along this axis is 1, so 0.95 stays just inside once turned with the box.
  Vector3 alongLongAxis = kTurned45 * Vector3{0.95f, 0, 0};
  EXPECT_TRUE(Contains(box, Vector3{10, 0, 0} + alongLongAxis));
  // Seen in the box's own axes this offset is 0.95 * 0.707 = 0.67 along both x and z, and 0.67
  // exceeds the half extent 0.25 in z.
  EXPECT_FALSE(Contains(box, Vector3{10.95f, 0, 0})) << "the world x axis leaves the thin side";
  // A turn about the vertical leaves heights alone, so 0.6 is simply above the half height 0.5.
  EXPECT_FALSE(Contains(box, Vector3{10, 0.6f, 0}));
}

// `direction` may have any length but zero, as the test normalizes it. `distance` and `normal` are
// read only when `hits` is true, and a zero `normal` leaves the normal unchecked.
struct RayCase {
  std::string what;
  WorldShape shape;
  Vector3 origin, direction;
  float maxDistance;
  bool hits;
  float distance;
  Vector3 normal;
};

class WorldShapeRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(WorldShapeRayTest, FindsTheEntryPoint) {
  const RayCase& c = GetParam();
  auto hit = IntersectRay(c.shape, c.origin, c.direction.Normalized(), c.maxDistance);
  // Fatal on a mismatch, so the lines below run only when hit and expectation agree; an expected
  // miss then ends at the return.
  ASSERT_EQ(hit.has_value(), c.hits) << c.what;
  if (!hit) return;
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
  if (c.normal.SqrLength() == 0) return;  // an edge or corner: any of its faces' normals will do
  EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f) << c.what;
  EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f) << c.what;
  EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f) << c.what;
}

// Infinity puts no limit on the reach, so a miss in such a row comes from the geometry alone.
constexpr float kFar = std::numeric_limits<float>::infinity();

// Reach is inclusive: the sphere at 10 with radius 1 is hit at 9 when the reach is 9, and missed
// at 8.9. A ray starting inside a shape reports no hit, whichever the kind. The capsule seen from
// above has its tip at y = 1.5, hence 10 - 1.5 = 8.5.
INSTANTIATE_TEST_SUITE_P(
    Rays, WorldShapeRayTest,
    ::testing::Values(
        RayCase{
            "sphere ahead", Ball({0, 0, 10}, 1), {0, 0, 0}, {0, 0, 1}, kFar, true, 9, {0, 0, -1}},
        RayCase{
            "sphere beyond reach", Ball({0, 0, 10}, 1), {0, 0, 0}, {0, 0, 1}, 8.9f, false, 0, {}},
        RayCase{"sphere at exactly reach",
                Ball({0, 0, 10}, 1),
                {0, 0, 0},
                {0, 0, 1},
                9,
                true,
                9,
                {0, 0, -1}},
        RayCase{"sphere behind", Ball({0, 0, -10}, 1), {0, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{"from inside sphere", Ball({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, kFar, false, 0, {}},
        RayCase{"box face", Cube({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, kFar, true, 4, {-1, 0, 0}},
        RayCase{
            "box missed above", Cube({5, 0, 0}, 1), {0, 1.1f, 0}, {1, 0, 0}, kFar, false, 0, {}},
        RayCase{"from inside box", Cube({0, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, kFar, false, 0, {}},
        RayCase{"turned box edge first",
                Cube({5, 0, 0}, 0.5f, kTurned45),
                {0, 0, 0},
                {1, 0, 0},
                kFar,
                true,
                5 - 0.70710678f,
                {}},
        RayCase{"capsule side",
                Pill({5, -1, 0}, {5, 1, 0}, 0.5f),
                {0, 0.5f, 0},
                {1, 0, 0},
                kFar,
                true,
                4.5f,
                {-1, 0, 0}},
        RayCase{"capsule end from above",
                Pill({0, -1, 0}, {0, 1, 0}, 0.5f),
                {0, 10, 0},
                {0, -1, 0},
                kFar,
                true,
                8.5f,
                {0, 1, 0}},
        RayCase{"from inside capsule",
                Pill({0, -1, 0}, {0, 1, 0}, 0.5f),
                {0, 0, 0},
                {1, 0, 0},
                kFar,
                false,
                0,
                {}}),
    CaseName<RayCase>);

// Rays aimed at points of a box's faces from outside, the face turned towards them: each must
// hit at the point, also where the box lies square to the axes and its bounds are tight, and
// with the reach cut to the very distance.
TEST(WorldShapeRayTest, EveryRayAimedAtAFaceHitsIt) {
  // A fixed seed repeats the same boxes and rays on each run, so the indices in a failure message
  // can be found again.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.01f, 5), angle(-180, 180);
  const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  int aimed = 0;
  for (int b = 0; b < 400; ++b) {
    // Even boxes stay square to the axes, odd ones get a random turn.
    Quaternion turn = b % 2 ? Quaternion::Euler(angle(random), angle(random), angle(random))
                            : Quaternion::Identity();
    Vector3 half{size(random), size(random), size(random)};
    WorldShape box =
        WorldShape::Box({unit(random) * 50, unit(random) * 50, unit(random) * 50}, turn, half);
    for (int r = 0; r < 10; ++r) {
      // Rays 0 to 5 take each face once, and 6 to 9 take the first four again.
      int face = r % 6;
      // The 0.98 keeps the target off the edges, where rounding could carry the ray past the box.
      Vector3 local{unit(random) * 0.98f * half.x, unit(random) * 0.98f * half.y,
                    unit(random) * 0.98f * half.z};
      float sign = face < 3 ? 1.0f : -1.0f;
      Vector3 axis = axes[face % 3];
      // Drops the component along the face's axis; the next line puts the face's own in its place.
      // For face 4 (axis y, sign -1) and half.y = 2, (0.3, 1.1, 0.4) becomes (0.3, 0, 0.4), then
      // (0.3, -2, 0.4).
      Vector3 flat = local - Vector3::Scale(local, axis);
      local = flat + Vector3::Scale(axis, half) * sign;
      Vector3 target = box.center + turn * local;
      Vector3 normal = turn * (axis * sign);
      // From in front of the face, at a slant up to nearly along it.
      Vector3 slant = Vector3::Cross(normal, {unit(random), unit(random), unit(random)});
      // The slant lies in the face's plane and is at most about 1.73 long, so the 0.05 along the
      // normal still leaves the origin about 20 * 0.05 / 1.73 = 0.58 in front. A box is convex, so
      // a ray from there first meets it at the target.
      Vector3 origin = target + (normal * 0.05f + slant * unit(random)).Normalized() * 20;
      if (Vector3::Dot(origin - target, normal) <= 0.01f) continue;
      ++aimed;
      float distance = Vector3::Distance(origin, target);
      // The small extra reach absorbs rounding in the distance. At the flattest slants an error
      // across the face grows about 35 times along the ray, hence the wider tolerance below.
      auto hit = IntersectRay(box, origin, (target - origin).Normalized(), distance + 1e-3f);
      ASSERT_TRUE(hit) << "box " << b << ", ray " << r;
      EXPECT_NEAR(hit->distance, distance, 2e-3f) << "box " << b << ", ray " << r;
    }
  }
  // Of 4000 rays more than 3000 must have been tried, or the loop could pass by skipping them.
  EXPECT_GT(aimed, 3000);
}

}  // namespace
}  // namespace gw
