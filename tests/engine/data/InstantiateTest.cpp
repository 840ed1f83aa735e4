/*
 * Checks that Instantiate turns a template or an existing object into a live copy in a headless
 * engine. The tests compare the copy's fields, references and place in the scene with those of its
 * source. Timing is read from the call log that TestCrate and TestMarker write to: TakeDataCalls
 * returns the log and empties it, so a test that drains it after set-up sees only the calls of the
 * step that follows. Frames then runs the engine on where Start, Update or a destruction matters.
 */
#include "engine/data/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/engine/data/DataTestComponents.h"

namespace gw {
namespace {

using test::TestCrate;
using test::TestMarker;

// The tolerance absorbs rounding from world-space placement, where a position passes through the
// parent's rotation. Local values that are merely carried over are compared exactly with EXPECT_EQ
// instead.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// A component the registry does not know, so it cannot be copied by type name.
class Unlisted : public Component {
  // Must stay out of RegisterDataTestComponents. The registry is process-wide, so registering this
  // type from another test in the same program would make the failing copy below succeed.
  GW_COMPONENT(Unlisted)
};

class InstantiateTest : public ::testing::Test, public test::DataEngineFixture {
 protected:
  size_t RootCount() { return engine.activeScene().roots().size(); }
};

TEST_F(InstantiateTest, TemplateCopyJoinsTheSceneWakesAtOnceAndStartsNextFrame) {
  GameObject* copy =
      Instantiate(engine, TemplateRef{"TestBarrel"}, Vector3(5, 0, 1), Quaternion::Euler(0, 45, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Barrel (Clone)");
  EXPECT_EQ(copy->scene(), &engine.activeScene());
  EXPECT_EQ(engine.FindPath("Barrel (Clone)/Lid"), copy->Find("Lid"));
  ExpectNear(copy->transform().position(), Vector3(5, 0, 1));
  EXPECT_NEAR(copy->transform().eulerAngles().y, 45, 1e-3);
  EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2)) << "scale from the template";
  EXPECT_EQ(copy->tag, "Prop");
  auto* crate = copy->GetComponent<TestCrate>();
  EXPECT_EQ(crate->partner.Get(), crate);
  // Awake and OnEnable have run by the time Instantiate returns, parent before child, while Start
  // waits for the frame below. The Lid shows no OnEnable or Update because TestMarker logs only
  // Awake and Start.
  EXPECT_EQ(test::TakeDataCalls(),
            (std::vector<std::string>{"Barrel (Clone).Awake", "Barrel (Clone).OnEnable",
                                      "Lid.Marker.Awake"}));
  Frames(1);
  EXPECT_EQ(test::TakeDataCalls(),
            (std::vector<std::string>{"Barrel (Clone).Start", "Lid.Marker.Start",
                                      "Barrel (Clone).Update"}));
}

TEST_F(InstantiateTest, TemplateCopyUnderAParentIsPlacedInWorldSpaceOrKeepsItsLocalTransform) {
  GameObject* holder = engine.CreateObject("Holder");
  holder->transform().SetLocalPosition(Vector3(10, 0, 0));
  holder->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));

  // The position is in world space although a parent is given. The holder stands at (10, 0, 0),
  // turned 90 degrees about y, so world (10, 0, 5) is an offset of 5 along its local x axis. Had
  // the same numbers been written as local values, the copy would land elsewhere.
  GameObject* placed = Instantiate(engine, TemplateRef{"TestBarrel"}, Vector3(10, 0, 5),
                                   Quaternion::Identity(), holder);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->parent(), holder);
  ExpectNear(placed->transform().position(), Vector3(10, 0, 5));
  // Measured as an angle because q and -q are the same rotation, which a comparison by component
  // would call different.
  EXPECT_LT(Quaternion::Angle(placed->transform().rotation(), Quaternion::Identity()), 0.1f);

  GameObject* contained = Instantiate(engine, TemplateRef{"TestBarrel"}, holder);
  ASSERT_NE(contained, nullptr);
  EXPECT_EQ(contained->parent(), holder);
  EXPECT_EQ(contained->transform().localPosition(), Vector3(0, 1, 0)) << "the template's own";
  // The suffix counts same-named siblings from zero, so #1 is the second barrel under the holder
  // and the plain name is the first.
  EXPECT_EQ(engine.FindPath("Holder/Barrel (Clone)#1"), contained);

  GameObject* atRoot = Instantiate(engine, TemplateRef{"TestBarrel"}, nullptr);
  ASSERT_NE(atRoot, nullptr);
  EXPECT_EQ(atRoot->parent(), nullptr);
  EXPECT_EQ(atRoot->scene(), &engine.activeScene());
}

TEST_F(InstantiateTest, ObjectCopyRemapsReferencesInsideAndKeepsThoseOutside) {
  GameObject* outside = engine.CreateObject("Outside");
  GameObject* original = engine.CreateObject("Chest");
  original->tag = "Loot";
  original->layer = 4;
  auto* crate = original->AddComponent<TestCrate>();
  GameObject* lid = engine.CreateObject("Lid", original);
  lid->transform().SetLocalPosition(Vector3(0, 2, 0));
  lid->transform().SetLocalScale(Vector3(3, 3, 3));
  auto* marker = lid->AddComponent<TestMarker>();
  GameObject* hidden = engine.CreateObject("Hidden", original);
  hidden->SetActive(false);
  crate->count = 12;
  crate->label = "chest";
  crate->spawn = TemplateRef{"TestBarrel"};
  crate->partner = crate;
  crate->target = outside;
  // Holds one reference of each kind: inside the copied tree (lid), outside it, and null. The copy
  // must keep all three slots in order, with only the first redirected.
  crate->targets = {lid, outside, nullptr};
  crate->loot = {"gem", 4, lid};
  // The action names its component and operation by text, so the object reference is the part that
  // must be redirected for the copy's event to open the copy.
  crate->onOpen.actions.push_back({Ref<GameObject>(original), "TestCrate", "Open", Json()});
  marker->crate = crate;
  marker->anchor = &lid->transform();
  marker->SetEnabled(false);
  // Building the original has already logged its own waking, which would otherwise mix with the
  // copy's calls in the last check.
  test::TakeDataCalls();

  GameObject* copy = Instantiate(*original, Vector3(0, 0, 7), Quaternion::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Chest (Clone)");
  EXPECT_EQ(copy->tag, "Loot");
  EXPECT_EQ(copy->layer, 4);
  ExpectNear(copy->transform().position(), Vector3(0, 0, 7));
  ASSERT_EQ(copy->ChildCount(), 2u);
  GameObject* lidCopy = copy->ChildAt(0);
  EXPECT_EQ(lidCopy->name, "Lid") << "only the root is renamed";
  EXPECT_EQ(lidCopy->transform().localPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(lidCopy->transform().localScale(), Vector3(3, 3, 3));
  EXPECT_FALSE(copy->ChildAt(1)->activeSelf());

  auto* crateCopy = copy->GetComponent<TestCrate>();
  auto* markerCopy = lidCopy->GetComponent<TestMarker>();
  ASSERT_NE(crateCopy, nullptr);
  ASSERT_NE(markerCopy, nullptr);
  EXPECT_EQ(crateCopy->count, 12);
  EXPECT_EQ(crateCopy->label, "chest");
  EXPECT_EQ(crateCopy->spawn.name, "TestBarrel");
  EXPECT_EQ(crateCopy->partner.Get(), crateCopy);
  EXPECT_EQ(crateCopy->target.Get(), outside);
  ASSERT_EQ(crateCopy->targets.size(), 3u);
  EXPECT_EQ(crateCopy->targets[0].Get(), lidCopy);
  EXPECT_EQ(crateCopy->targets[1].Get(), outside);
  EXPECT_EQ(crateCopy->targets[2].Get(), nullptr);
  EXPECT_EQ(crateCopy->loot.item, "gem");
  EXPECT_EQ(crateCopy->loot.holder.Get(), lidCopy);
  EXPECT_EQ(markerCopy->crate.Get(), crateCopy);
  EXPECT_EQ(markerCopy->anchor.Get(), &lidCopy->transform());
  EXPECT_FALSE(markerCopy->enabled());
  EXPECT_EQ(crateCopy->opened, 0) << "run-time state that is not a declared field is not copied";

  crateCopy->onOpen.Invoke();
  EXPECT_EQ(crateCopy->opened, 1) << "the copy's event list calls the copy";
  EXPECT_EQ(crate->opened, 0);
  EXPECT_EQ(crate->partner.Get(), crate) << "the original is left as it was";
  EXPECT_EQ(marker->crate.Get(), crate);
  // The disabled marker wakes (Awake) but gets no OnEnable; the inactive child does not wake.
  EXPECT_EQ(test::TakeDataCalls(),
            (std::vector<std::string>{"Chest (Clone).Awake", "Chest (Clone).OnEnable",
                                      "Lid.Marker.Awake"}));
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
  GameObject* original = engine.CreateObject("Sleeper");
  original->AddComponent<TestCrate>();
  original->SetActive(false);
  GameObject* holder = engine.CreateObject("Holder");
  test::TakeDataCalls();
  // The original woke before it was switched off, yet its copy has not: waking is tracked for each
  // object, and the copy gets Awake on its first activation.
  GameObject* copy = Instantiate(*original, holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(test::TakeDataCalls().empty());
  copy->SetActive(true);
  EXPECT_EQ(test::TakeDataCalls(),
            (std::vector<std::string>{"Sleeper (Clone).Awake", "Sleeper (Clone).OnEnable"}));
}

TEST_F(InstantiateTest, AFailedCopyLogsAnErrorAndAddsNothing) {
  GameObject* odd = engine.CreateObject("Odd");
  odd->AddComponent<TestCrate>();
  // The bad component sits on a child, below a root that could be copied, so the case shows that
  // one failure anywhere in the tree refuses the whole copy.
  engine.CreateObject("Part", odd)->AddComponent<Unlisted>();
  size_t roots = RootCount();
  test::TakeDataCalls();

  struct Case {
    const char* label;
    // Held as a function so that the copy runs inside the loop, while that case's LogCapture is
    // listening.
    std::function<GameObject*()> copy;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"no template", [this] { return Instantiate(engine, TemplateRef{}, nullptr); },
       "Cannot copy a template: none is set"},
      {"missing template",
       [this] {
         return Instantiate(engine, TemplateRef{"Nope"}, Vector3(), Quaternion::Identity());
       },
       "template 'Nope' does not exist"},
      {"broken template",
       [this] { return Instantiate(engine, TemplateRef{"TestBroken"}, nullptr); },
       "TestBroken.json: Broken/Part: TestCrate.count"},
      {"unregistered component", [odd] { return Instantiate(*odd, nullptr); },
       "Cannot copy 'Odd':\nOdd/Part: component type 'Unlisted' is not registered"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's message from satisfying a later one. The
    // last expected text spans a line break, so both halves must be in one log entry.
    LogCapture log;
    EXPECT_EQ(c.copy(), nullptr) << c.label;
    EXPECT_TRUE(test::LogMentions(log, c.logged)) << c.label;
    EXPECT_EQ(RootCount(), roots) << c.label;
  }
  EXPECT_TRUE(test::TakeDataCalls().empty());
  // A crate left behind by a failed copy would show up here with its own Start and Update. Only
  // the original appears: one Start, then an Update in each of two frames.
  Frames(2);
  EXPECT_EQ(test::TakeDataCalls(),
            (std::vector<std::string>{"Odd.Start", "Odd.Update", "Odd.Update"}));
}

TEST_F(InstantiateTest, ACopyOfACopyIsItsOwn) {
  GameObject* first = Instantiate(engine, TemplateRef{"TestBarrel"}, nullptr);
  ASSERT_NE(first, nullptr);
  // Changed after the template was copied, so a second copy with 50 proves that values come from
  // the live object and not from the template.
  first->GetComponent<TestCrate>()->count = 50;
  GameObject* second = Instantiate(*first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name, "Barrel (Clone) (Clone)");
  auto* crate = second->GetComponent<TestCrate>();
  EXPECT_EQ(crate->count, 50);
  EXPECT_EQ(crate->partner.Get(), crate);
  EXPECT_EQ(crate->target.Get(), second->Find("Lid"));
  engine.Destroy(first);
  Frames(1);
  EXPECT_EQ(crate->target.Get(), second->Find("Lid")) << "nothing of the copy pointed at the first";
}

}  // namespace
}  // namespace gw
