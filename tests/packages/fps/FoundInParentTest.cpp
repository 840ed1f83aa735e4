#include "packages/fps/FoundInParent.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class Owner : public Component {
  GW_COMPONENT(Owner)
};

// A part two levels under an owner: what the remembered look-up answers must always be what a
// fresh search up the parents would answer, through the changes a running game makes.
class FoundInParentTest : public ::testing::Test, public test::EngineFixture {
 protected:
  GameObject* top = engine.CreateObject("Top");
  GameObject* middle = engine.CreateObject("Middle", top);
  GameObject* part = engine.CreateObject("Part", middle);
  FoundInParent<Owner> found;

  Owner* Fresh() const { return part->GetComponentInParent<Owner>(); }
};

TEST_F(FoundInParentTest, AnswersAsAFreshSearchWouldThroughDestroyAddAndMove) {
  EXPECT_EQ(found.Find(*part), nullptr) << "nothing to find yet";

  Owner* first = top->AddComponent<Owner>();
  EXPECT_EQ(found.Find(*part), first) << "added after a search that found nothing";
  EXPECT_EQ(found.Find(*part), first);

  engine.Destroy(first);
  Frames(1);
  EXPECT_EQ(found.Find(*part), nullptr) << "the one it found was destroyed";

  Owner* second = middle->AddComponent<Owner>();
  EXPECT_EQ(found.Find(*part), second);

  GameObject* elsewhere = engine.CreateObject("Elsewhere");
  Owner* third = elsewhere->AddComponent<Owner>();
  part->transform().SetParent(&elsewhere->transform());
  EXPECT_EQ(found.Find(*part), third) << "moved under another owner";
  EXPECT_EQ(found.Find(*part), Fresh());

  // Another object asks: its own parents decide, though the one found before sits above it too.
  GameObject* inner = engine.CreateObject("Inner", elsewhere);
  GameObject* leaf = engine.CreateObject("Leaf", inner);
  Owner* nearer = inner->AddComponent<Owner>();
  EXPECT_EQ(found.Find(*part), third);
  EXPECT_EQ(found.Find(*leaf), nearer);
  EXPECT_EQ(found.Find(*part), third);
}

}  // namespace
}  // namespace gw
