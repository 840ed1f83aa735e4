#include "engine/physics/WorldShapeCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

// The cache used as a collider uses it: the kept shape while it holds, else one built anew.
template <class Build>
const WorldShape& Cached(WorldShapeCache& cache, const Transform& t,
                         const WorldShapeCache::Inputs& inputs, Build&& build) {
  if (cache.Holds(t, [&](const WorldShapeCache::Inputs& kept) { return kept == inputs; }))
    return cache.shape();
  return cache.Keep(t, inputs, build());
}

class WorldShapeCacheTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // The cache's answer for `t`, counting how often it had to build the shape.
  const WorldShape& Shape(const Transform& t, WorldShapeCache::Inputs inputs = {}) {
    return Cached(cache, t, inputs, [&] {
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

// The pose composed by hand up the parents, the way the transform composes its own.
WorldPose ComposedByHand(const GameObject& object) {
  const Transform& t = object.transform();
  if (!object.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  WorldPose up = ComposedByHand(*object.parent());
  return {up.TransformPoint(t.localPosition()), up.rotation * t.localRotation(),
          Vector3::Scale(up.scale, t.localScale())};
}

bool OnChainOf(const GameObject* ancestor, const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Many random writes, moves and value changes over a small tree: after each, every cache answers
// the shape built afresh, and builds exactly when its own transform, one of its parents or its
// own values changed.
TEST(WorldShapeCacheRandomTest, RebuildsExactlyWhatAChangeReachesAndAnswersAsBuiltAfresh) {
  test::EngineFixture fixture;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1, 1);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  struct Tracked {
    GameObject* object;
    WorldShapeCache cache;
    WorldShapeCache::Inputs inputs{};
    int builds = 0;
  };
  std::vector<std::unique_ptr<Tracked>> all;
  for (int i = 0; i < 12; ++i) {
    GameObject* parent = i == 0 || i % 5 == 0 ? nullptr : all[pick(all.size())]->object;
    all.push_back(std::make_unique<Tracked>());
    all.back()->object = fixture.engine.CreateObject("T" + std::to_string(i), parent);
  }
  auto shapeOf = [](const WorldPose& pose, const WorldShapeCache::Inputs& inputs) {
    return WorldShape::Box(pose.position, pose.rotation,
                           pose.scale + Vector3{static_cast<float>(inputs[0]), 0, 0});
  };
  auto ask = [&](Tracked& t) -> const WorldShape& {
    return Cached(t.cache, t.object->transform(), t.inputs, [&] {
      ++t.builds;
      return shapeOf(t.object->transform().worldPose(), t.inputs);
    });
  };
  for (auto& t : all) ask(*t);
  int rebuilt = 0;
  for (int round = 0; round < 400; ++round) {
    Tracked& target = *all[pick(all.size())];
    Transform& transform = target.object->transform();
    const GameObject* reaches = nullptr;  // every object with it on its chain must build again
    bool ownValues = false;
    switch (pick(4)) {
      case 0:
        transform.SetLocalPose({unit(random), unit(random), unit(random)},
                               Quaternion::Euler(unit(random) * 90, unit(random) * 90, 0),
                               {1 + unit(random) / 2, 1, 1});
        reaches = target.object;
        break;
      case 1: {
        GameObject* parent = all[pick(all.size())]->object;
        if (OnChainOf(target.object, *parent)) parent = nullptr;  // never under itself
        // Moving to the parent it has already is no change at all.
        if (parent != target.object->parent()) reaches = target.object;
        target.object->SetParent(parent);
        break;
      }
      case 2:
        target.inputs[0] = (target.inputs[0] + 1) % 3;
        ownValues = true;
        break;
      default:
        break;  // nothing changes: nothing is built
    }
    for (auto& t : all) {
      int before = t->builds;
      const WorldShape& shape = ask(*t);
      bool changed = OnChainOf(reaches, *t->object) || (ownValues && t.get() == &target);
      ASSERT_EQ(t->builds - before, changed ? 1 : 0)
          << "round " << round << ", " << t->object->name << " after a change to "
          << target.object->name << (ownValues ? " (values)" : "");
      WorldShape fresh = shapeOf(ComposedByHand(*t->object), t->inputs);
      ASSERT_EQ(shape.center, fresh.center) << "round " << round << ", " << t->object->name;
      ASSERT_EQ(shape.halfExtents, fresh.halfExtents) << "round " << round;
      ASSERT_EQ(shape.boundsMin, fresh.boundsMin) << "round " << round;
      rebuilt += t->builds - before;
    }
  }
  EXPECT_GT(rebuilt, 300);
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
