/*
 * Checks what rays and sphere overlaps find in a physics world, asked both directly and through
 * the Physics facade. Most tests place the same row of three crates along +z, alter one property
 * such as layer, trigger flag or enabled state, and look at which crate a ray from the origin
 * names. A randomised test holds the single-hit ray against the sorted list of hits. The last test
 * moves a collider between two worlds to check that registration follows the lifetime of each. The
 * fixture creates the engine anew for each test, so layers and positions don't carry over.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gw {
namespace {

constexpr Vector3 kOrigin{0, 0, 0};
constexpr Vector3 kAhead{0, 0, 1};

class PhysicsWorldTest : public test::PhysicsFixture {
 protected:
  // Three crates one metre deep straight ahead, their near faces at 4.5, 9.5 and 14.5.
  void MakeRow() {
    nearCrate = Crate("Near", {0, 0, 5}, {1, 1, 1});
    middleCrate = Crate("Middle", {0, 0, 10}, {1, 1, 1});
    farCrate = Crate("Far", {0, 0, 15}, {1, 1, 1});
  }
  // Turns a query into one comparable name. A miss gives "nothing", so no collider in these tests
  // may carry that name.
  std::string HitName(Vector3 origin, Vector3 direction, float maxDistance, int mask = ~0,
                      bool hitTriggers = false) {
    RaycastHit hit;
    if (!engine.physics().Raycast(origin, direction, maxDistance, hit, mask, hitTriggers))
      return "nothing";
    return hit.collider->name();
  }

  BoxCollider* nearCrate = nullptr;
  BoxCollider* middleCrate = nullptr;
  BoxCollider* farCrate = nullptr;
};

TEST_F(PhysicsWorldTest, RaycastReturnsTheNearestHitWithItsTransformPointAndDistance) {
  MakeRow();
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Raycast(kOrigin, kAhead, 100, hit));
  EXPECT_EQ(hit.collider, nearCrate);
  EXPECT_EQ(hit.transform, &nearCrate->transform());
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
  EXPECT_FLOAT_EQ(hit.normal.z, -1);
}

// The distance must be in world units, not in multiples of the direction: an unnormalised {0, 0,
// 7} would otherwise give 4.5 / 7. A zero direction can't be normalised and has to count as a
// miss.
TEST_F(PhysicsWorldTest, RaycastDirectionNeedNotBeUnitLength) {
  MakeRow();
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Raycast(kOrigin, {0, 0, 7}, 100, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_FALSE(engine.physics().Raycast(kOrigin, {0, 0, 0}, 100, hit)) << "no direction, no hit";
}

// The limit is inclusive: the near face lies at exactly 4.5, so 4.5 hits and 4.4 doesn't. A
// negative reach finds nothing.
TEST_F(PhysicsWorldTest, RaycastHonoursMaximumDistance) {
  MakeRow();
  EXPECT_EQ(HitName(kOrigin, kAhead, 4.4f), "nothing");
  EXPECT_EQ(HitName(kOrigin, kAhead, 4.5f), "Near");
  EXPECT_EQ(HitName(kOrigin, kAhead, -1), "nothing");
  EXPECT_EQ(HitName(kOrigin, kAhead, Physics::kInfinity), "Near");
}

// Gives the layers of the first two crates; the far one is fixed on layer 31, so it answers only
// to masks with the top bit set.
struct MaskCase {
  int nearLayer, middleLayer, mask;
  const char* expected;
};

class PhysicsWorldMaskTest : public PhysicsWorldTest,
                             public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsWorldMaskTest, SkipsLayersOutsideTheMask) {
  MakeRow();
  const MaskCase& c = GetParam();
  nearCrate->gameObject().layer = c.nearLayer;
  middleCrate->gameObject().layer = c.middleLayer;
  farCrate->gameObject().layer = 31;
  EXPECT_EQ(HitName(kOrigin, kAhead, 100, c.mask), c.expected);
}

// The sum is 1 + 8192 + 262144, that is bits 0, 13 and 18.
constexpr int kTurretMask = 270337;  // layers 0, 13 and 18

INSTANTIATE_TEST_SUITE_P(
    Masks, PhysicsWorldMaskTest,
    ::testing::Values(MaskCase{0, 0, ~0, "Near"}, MaskCase{5, 0, 1 << 0, "Middle"},
                      MaskCase{5, 13, kTurretMask, "Middle"}, MaskCase{18, 13, kTurretMask, "Near"},
                      MaskCase{5, 6, kTurretMask, "nothing"}, MaskCase{2, 3, 0, "nothing"},
                      MaskCase{5, 6, 1 << 31, "Far"},
                      MaskCase{40, -1, ~0, "Far"}));  // layers outside 0..31 are never hit

// The flag changes after the crate was registered, so the ray has to read it at query time.
TEST_F(PhysicsWorldTest, RaycastIgnoresTriggersUnlessAskedFor) {
  MakeRow();
  nearCrate->isTrigger = true;
  EXPECT_EQ(HitName(kOrigin, kAhead, 100), "Middle");
  EXPECT_EQ(HitName(kOrigin, kAhead, 100, ~0, /*hitTriggers=*/true), "Near");
}

// The ray starts at the centre of the near crate, and its exit face at 5.5 must not count as a hit
// either.
TEST_F(PhysicsWorldTest, RaycastFromInsideAColliderSkipsIt) {
  MakeRow();
  EXPECT_EQ(HitName({0, 0, 5}, kAhead, 100), "Middle");
}

// Covers both ways out of the queries, the collider's own switch and its object's. Enabling the
// crate again must bring it back without registering it by hand.
TEST_F(PhysicsWorldTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  MakeRow();
  nearCrate->SetEnabled(false);
  middleCrate->gameObject().SetActive(false);
  EXPECT_EQ(HitName(kOrigin, kAhead, 100), "Far");
  nearCrate->SetEnabled(true);
  EXPECT_EQ(HitName(kOrigin, kAhead, 100), "Near");
}

TEST_F(PhysicsWorldTest, DestroyedColliderIsNotHitOnceRemoved) {
  MakeRow();
  engine.Destroy(&nearCrate->gameObject());
  // The engine gets a frame to carry out the removal before the ray and the count are checked.
  Frames(1);
  EXPECT_EQ(HitName(kOrigin, kAhead, 100), "Middle");
  EXPECT_EQ(engine.physics().colliderCount(), 2u);
}

TEST_F(PhysicsWorldTest, RaycastAllListsEveryHitNearestFirst) {
  MakeRow();
  // Its near face is now at 1.5, against 4.5 and 9.5 for the others, so a list in registration
  // order would fail. All three lie within the reach of 12.
  farCrate->transform().SetLocalPosition({0, 0, 2});  // now the nearest, registered last
  std::vector<std::string> names;
  for (const RaycastHit& hit : Physics::RaycastAll(engine, kOrigin, kAhead, 12))
    names.push_back(hit.collider->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Far", "Near", "Middle"}));
}

// Raycast keeps only the nearest hit as it goes; it must name the same collider as the first of
// the sorted list, ties to the collider registered first included.
TEST_F(PhysicsWorldTest, RaycastIsTheFirstOfRaycastAll) {
  // The fixed seed makes a failing ray number come up again on the next run with the same standard
  // library.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.2f, 3);
  std::vector<Vector3> places{{0, 0, 20}};
  for (int i = 0; i < 12; ++i) {
    Vector3 at{unit(random) * 8, unit(random) * 8, unit(random) * 8};
    places.push_back(at);
    places.push_back(at + Vector3{3, 0, 0});
    Crate("Crate" + std::to_string(i), at, {size(random), size(random), size(random)})
        ->transform()
        .SetLocalRotation(Quaternion::Euler(unit(random) * 90, unit(random) * 90, 0));
    Ball("Ball" + std::to_string(i), at + Vector3{3, 0, 0}, size(random) / 2);
  }
  // Two identical crates in one place give exact ties in distance, which random shapes would
  // hardly ever do. TwinA is registered first and has to win.
  Crate("TwinA", {0, 0, 20}, {2, 2, 2});
  Crate("TwinB", {0, 0, 20}, {2, 2, 2});
  int hits = 0;
  for (int r = 0; r < 400; ++r) {
    Vector3 origin{unit(random) * 15, unit(random) * 15, unit(random) * 15};
    // Most rays aimed near a collider, some of them at the twins, the rest anywhere.
    Vector3 aim = places[static_cast<size_t>(r) % places.size()] +
                  Vector3{unit(random), unit(random), unit(random)};
    Vector3 direction =
        r % 4 == 0 ? Vector3{unit(random), unit(random), unit(random)} : aim - origin;
    // The short reach makes some rays stop before their target, so the two queries are also
    // compared at the distance limit.
    float reach = r % 3 == 0 ? 10.0f : 100.0f;
    std::vector<RaycastHit> all = Physics::RaycastAll(engine, origin, direction, reach);
    RaycastHit hit;
    bool found = engine.physics().Raycast(origin, direction, reach, hit);
    ASSERT_EQ(found, !all.empty()) << "ray " << r;
    if (!found) continue;
    ++hits;
    // Collider and distance are compared exactly, as both queries should compute the same hit; a
    // tolerance could let the wrong one of two close colliders pass.
    EXPECT_EQ(hit.collider, all.front().collider) << "ray " << r;
    EXPECT_EQ(hit.distance, all.front().distance) << "ray " << r;
  }
  // Guards against a run in which nearly all rays miss and the comparison above proves little.
  EXPECT_GT(hits, 100);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 100), "TwinA");
}

// Stands for the agent component of a character whose colliders sit on child objects.
class Agent : public Component {
  GW_COMPONENT(Agent)
};

TEST_F(PhysicsWorldTest, HitOnAChildColliderFindsTheCharacterThroughGetComponentInParent) {
  GameObject* character = engine.CreateObject("Zombie");
  character->transform().SetLocalPosition({0, 0, 8});
  auto* agent = character->AddComponent<Agent>();
  GameObject* hips = engine.CreateObject("Hips", character);
  engine.CreateObject("Spine", hips)->AddComponent<CapsuleCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, kOrigin, kAhead, 50, hit));
  EXPECT_EQ(hit.transform->name(), "Spine");
  EXPECT_EQ(hit.transform->GetComponentInParent<Agent>(), agent);
  EXPECT_FLOAT_EQ(hit.distance, 7.5f);
}

TEST_F(PhysicsWorldTest, PhysicsFacadeAsksTheCurrentEngine) {
  MakeRow();
  EXPECT_TRUE(Physics::Raycast(engine, kOrigin, kAhead));
  EXPECT_FALSE(Physics::Raycast(engine, kOrigin, -kAhead));
  EXPECT_FALSE(Physics::Raycast(engine, kOrigin, kAhead, 100, 1 << 7));
}

// The near crate ends at 5.5 and the middle one starts at 9.5, both 2 from the centre at 7.5. A
// radius of 2.1 therefore touches both and 1.9 neither.
TEST_F(PhysicsWorldTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
  MakeRow();
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere(engine, {0, 0, 7.5f}, 2.1f)),
            (std::vector<std::string>{"Near", "Middle"}));
  middleCrate->gameObject().layer = 4;
  EXPECT_EQ(names(Physics::OverlapSphere(engine, {0, 0, 7.5f}, 2.1f, 1 << 0)),
            (std::vector<std::string>{"Near"}));
  EXPECT_TRUE(Physics::OverlapSphere(engine, {0, 0, 7.5f}, 1.9f).empty());
}

// The inner scope ends the second world while the crate is still registered there. The crate must
// then know it belongs to no world, so that disabling it doesn't reach into freed memory.
TEST_F(PhysicsWorldTest, ColliderThatOutlivesItsWorldNeverTouchesItAgain) {
  auto* crate = Crate("Crate", {0, 0, 5}, {1, 1, 1});
  {
    PhysicsWorld shortLived;
    shortLived.Register(*crate);  // moves it out of the engine's world
    EXPECT_EQ(engine.physics().colliderCount(), 0u);
    EXPECT_EQ(shortLived.colliderCount(), 1u);
  }
  EXPECT_FALSE(crate->registered());
  crate->gameObject().SetActive(false);  // OnDisable with no world to leave
  // Reactivation registers the crate with the engine's world, not the one it was last in.
  crate->gameObject().SetActive(true);   // back into the engine's world
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
  engine.Destroy(&crate->gameObject());
  Frames(1);
  EXPECT_EQ(engine.physics().colliderCount(), 0u);
}

}  // namespace
}  // namespace gw
