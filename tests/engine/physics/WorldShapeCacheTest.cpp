#include "engine/physics/WorldShapeCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class WorldShapeCacheTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // The cache's answer for `t`, counting how often it had to build the shape.
  const WorldShape& Shape(const Transform& t, WorldShapeCache::Inputs inputs = {}) {
    return cache.Get(t, inputs, [&] {
      ++builds;
      return WorldShape::Sphere(t.position(), 1);
    });
  }

  WorldShapeCache cache;
  int builds = 0;
};

// Reuse is the point of the cache, and each change up the chain must end it exactly once.
TEST_F(WorldShapeCacheTest, ReusedWhileNothingChangesAndBuiltAgainAfterAnyChangeUpTheChain) {
  GameObject* root = engine.CreateObject("Root");
  GameObject* middle = engine.CreateObject("Middle", root);
  GameObject* elsewhere = engine.CreateObject("Elsewhere");
  Transform& leaf = engine.CreateObject("Leaf", middle)->transform();
  WorldShapeCache::Inputs inputs{};
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the leaf's own write",
       [&] {
         leaf.SetLocalPosition({1, 0, 0});
       }},
      {"a parent's write",
       [&] {
         middle->transform().SetLocalScale({2, 2, 2});
       }},
      {"the root's write", [&] { root->transform().SetLocalRotation(Quaternion::Euler(0, 9, 0)); }},
      {"a parent moved elsewhere", [&] { middle->SetParent(elsewhere); }},
      {"a shorter chain", [&] { middle->SetParent(nullptr); }},
      {"a longer chain", [&] { middle->SetParent(root); }},
      {"the collider's own values", [&] { inputs[2] = 7; }},
  };
  Shape(leaf, inputs);
  for (const Change& change : changes) {
    int before = builds;
    Shape(leaf, inputs);
    EXPECT_EQ(builds, before) << change.what << ": nothing changed yet";
    change.apply();
    EXPECT_EQ(Shape(leaf, inputs).center, leaf.position()) << change.what;
    EXPECT_EQ(builds, before + 1) << change.what;
  }
}

// A transform freed and another made in its place (often at the same address) share nothing the
// cache could mistake for the old one, even when neither was ever written.
TEST_F(WorldShapeCacheTest, ATransformMadeWhereAnotherWasNeverPassesForIt) {
  auto first = std::make_unique<GameObject>("First");
  Shape(first->transform());
  first.reset();
  auto second = std::make_unique<GameObject>("Second");
  Shape(second->transform());
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace gw
