/*
 * Runs the engine in fixed steps and checks the enter, stay and exit reports given when colliders
 * overlap and at least one is a trigger. A test sets up objects, moves, switches or removes them,
 * runs steps or frames, then compares the collected lines, which read listener, kind, other. The
 * recorders write to one shared log, so a test takes and drops the setup's lines before the event
 * it is about. Components defined between the tests act from inside a report or take only some
 * kinds, which checks delivery while objects change under it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldShape.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gw {
namespace {

using Reports = std::vector<std::string>;

class TriggerContactsTest : public test::PhysicsFixture {
 protected:
  // A trigger zone at the origin and a body well outside it.
  void MakeZoneAndBody() {
    // The size is the full edge, so the zone reaches 1 m from the origin; the ball's nearest point
    // is at x = 9.5.
    zone = Crate("Zone", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
    body = Ball("Body", {10, 0, 0}, 0.5f);
  }
  void MoveBody(Vector3 to) { body->transform().SetPosition(to); }

  // Both are null until MakeZoneAndBody runs, and they dangle once a test has destroyed the object
  // behind them.
  BoxCollider* zone = nullptr;
  SphereCollider* body = nullptr;
};

TEST_F(TriggerContactsTest, EnterOnceThenStayEveryFixedStepThenExitOnce) {
  MakeZoneAndBody();
  FixedSteps(2);
  EXPECT_TRUE(TakeReports().empty());

  // The ball now spans x = 0 to 1, inside the zone's half extent of 1.
  MoveBody({0.5f, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone enter Body", "Body enter Zone"}));
  FixedSteps(4);
  // The step that reports the enter gives no stay, so these four further steps give four stays to
  // each side, eight lines in all.
  Reports stays = TakeReports();
  EXPECT_EQ(std::count(stays.begin(), stays.end(), "Zone stay Body"), 4);
  EXPECT_EQ(std::count(stays.begin(), stays.end(), "Body stay Zone"), 4);
  EXPECT_EQ(stays.size(), 8u);

  MoveBody({10, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone exit Body", "Body exit Zone"}));
  FixedSteps(3);
  EXPECT_TRUE(TakeReports().empty());
}

TEST_F(TriggerContactsTest, StaysFollowFixedStepsNotFrames) {
  MakeZoneAndBody();
  MoveBody({0, 0, 0});
  // The count runs on from earlier steps, so only the difference belongs to the frames below.
  int before = fixedStepCount();
  Frames(60);  // one second: 50 fixed steps in 60 frames
  int steps = fixedStepCount() - before;
  EXPECT_EQ(steps, 50);
  Reports all = TakeReports();
  EXPECT_EQ(std::count(all.begin(), all.end(), "Zone enter Body"), 1);
  // The body is in the zone before the first of the 50 steps: that one reports the enter and the
  // other 49 a stay.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Zone stay Body"), steps - 1);
}

TEST_F(TriggerContactsTest, EveryEnabledComponentOnBothObjectsHearsIt) {
  MakeZoneAndBody();
  // The zone already carries a recorder from its creation, so a second one doubles its enter line,
  // while the disabled third must add none.
  auto* second = zone->gameObject().AddComponent<test::TriggerRecorder>();
  second->log = &reports;
  auto* silenced = zone->gameObject().AddComponent<test::TriggerRecorder>();
  silenced->log = &reports;
  silenced->SetEnabled(false);
  MoveBody({0, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone enter Body", "Zone enter Body", "Body enter Zone"}));
}

TEST_F(TriggerContactsTest, TwoSolidBodiesReportNothingButTwoTriggersDo) {
  // The centres are 0.5 m apart and the radii add up to 2 m, so these two do overlap; they stay
  // silent only because neither is a trigger.
  Ball("SolidA", {0, 0, 0}, 1);
  Ball("SolidB", {0.5f, 0, 0}, 1);
  FixedSteps(2);
  EXPECT_TRUE(TakeReports().empty());
  // Placed 20 m away, since a trigger touching the solid balls would add reports of its own.
  Ball("TriggerA", {20, 0, 0}, 1, true);
  Ball("TriggerB", {20.5f, 0, 0}, 1, true);
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"TriggerA enter TriggerB", "TriggerB enter TriggerA"}));
}

TEST_F(TriggerContactsTest, TimeScaleZeroHoldsReportsUntilTimeRunsAgain) {
  MakeZoneAndBody();
  MoveBody({0, 0, 0});
  FixedSteps(2);
  TakeReports();
  engine.clock().SetTimeScale(0);
  Frames(30);
  EXPECT_TRUE(TakeReports().empty()) << "no fixed steps, so no stay reports";
  MoveBody({10, 0, 0});
  Frames(30);
  EXPECT_TRUE(TakeReports().empty()) << "leaving is noticed at the next fixed step";
  engine.clock().SetTimeScale(1);
  // The body left while time stood still, so this one step must give the exit straight away, with
  // no stay before it.
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone exit Body", "Body exit Zone"}));
}

TEST_F(TriggerContactsTest, DeactivatedBodyGivesTheZoneAnExitAndHearsNothing) {
  MakeZoneAndBody();
  MoveBody({0, 0, 0});
  FixedSteps(2);
  TakeReports();
  // No step runs between this call and the check below, so the exit has to be delivered from
  // within the deactivation.
  body->gameObject().SetActive(false);
  EXPECT_EQ(TakeReports(), (Reports{"Zone exit Body"})) << "at once, not a step later";
  FixedSteps(3);
  EXPECT_TRUE(TakeReports().empty());
  // The body is still at the origin. Its old pair has ended, so coming back counts as a new
  // contact and starts with an enter, not a stay.
  body->gameObject().SetActive(true);
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone enter Body", "Body enter Zone"}));
}

TEST_F(TriggerContactsTest, DeactivatedZoneGivesTheBodyAnExit) {
  MakeZoneAndBody();
  MoveBody({0, 0, 0});
  FixedSteps(1);
  TakeReports();
  zone->gameObject().SetActive(false);
  EXPECT_EQ(TakeReports(), (Reports{"Body exit Zone"}));
}

TEST_F(TriggerContactsTest, SwitchingOffOnlyTheColliderEndsTheContactForBothSides) {
  MakeZoneAndBody();
  MoveBody({0, 0, 0});
  FixedSteps(1);
  TakeReports();
  // Unlike a deactivated object, the zone's object stays active with its recorder, so it still
  // hears the exit of its own collider.
  zone->SetEnabled(false);
  // The other side hears first here, the reverse of an exit found by a step, where the zone,
  // created first, leads.
  EXPECT_EQ(TakeReports(), (Reports{"Body exit Zone", "Zone exit Body"}));
  FixedSteps(2);
  EXPECT_TRUE(TakeReports().empty());
}

TEST_F(TriggerContactsTest, DestroyedBodyGivesTheSurvivorAnExitWhenItIsRemoved) {
  MakeZoneAndBody();
  MoveBody({0, 0, 0});
  FixedSteps(1);
  TakeReports();
  engine.Destroy(&body->gameObject());
  Frames(1);  // removal happens at the end of the frame
  Reports after = TakeReports();
  ASSERT_FALSE(after.empty());
  // The frame may run a fixed step before the removal, and its reports would come first. So the
  // test pins the last line and the number of exits, not the whole list.
  EXPECT_EQ(after.back(), "Zone exit Body");
  EXPECT_EQ(std::count(after.begin(), after.end(), "Zone exit Body"), 1);
  FixedSteps(3);
  EXPECT_TRUE(TakeReports().empty());
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
}

TEST_F(TriggerContactsTest, ChildColliderLeavesWithItsDestroyedParent) {
  MakeZoneAndBody();
  GameObject* carrier = engine.CreateObject("Carrier");
  carrier->transform().SetLocalPosition({0, 0, 0});
  // Held is a child of the carrier and lies in the zone; only the carrier is destroyed below, so
  // the exit shows that children are taken along.
  Ball("Held", {0, 0, 0}, 0.2f, false, carrier);
  FixedSteps(1);
  TakeReports();
  engine.Destroy(carrier);
  Frames(1);
  Reports after = TakeReports();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back(), "Zone exit Held");
  EXPECT_EQ(std::count(after.begin(), after.end(), "Zone exit Held"), 1);
  // A search from the back limited to position 0 matches only at the start of a line, where the
  // listener's name stands. Lines that merely mention Held as the other side pass.
  for (const std::string& r : after)
    EXPECT_NE(r.rfind("Held", 0), 0u) << "a dying object hears nothing: " << r;
}

TEST_F(TriggerContactsTest, UnloadingTheSceneEndsPairsWithoutReports) {
  engine.RegisterScene("Level", [this](Scene& scene) -> Error {
    for (const char* name : {"Zone", "Body"}) {
      auto object = std::make_unique<GameObject>(name);
      // Objects built by hand have no recorder, so each gets one here; both keep their default
      // pose and therefore overlap.
      object->AddComponent<test::TriggerRecorder>()->log = &reports;
      object->AddComponent<SphereCollider>()->isTrigger = std::string(name) == "Zone";
      scene.AddRoot(std::move(object));
    }
    return std::nullopt;
  });
  engine.RegisterScene("Menu", [](Scene&) -> Error { return std::nullopt; });
  engine.LoadScene("Level");
  FixedSteps(3);
  Reports inLevel = TakeReports();
  // This shows that the pair existed before the unload. Without it, the zero counts below would
  // also hold for objects that never touched.
  EXPECT_EQ(std::count(inLevel.begin(), inLevel.end(), "Zone enter Body"), 1);
  engine.LoadScene("Menu");
  Frames(2);
  Reports afterUnload = TakeReports();
  EXPECT_EQ(std::count(afterUnload.begin(), afterUnload.end(), "Zone exit Body"), 0);
  EXPECT_EQ(std::count(afterUnload.begin(), afterUnload.end(), "Body exit Zone"), 0);
  EXPECT_EQ(engine.physics().colliderCount(), 0u);
}

// Removes its own object on the first "Player" that enters, as a pickup does.
class SelfRemovingPickup : public Component {
  GW_COMPONENT(SelfRemovingPickup)

 public:
  int pickedUp = 0;
  void OnTriggerEnter(Collider& other) override {
    if (!other.CompareTag("Player")) return;
    ++pickedUp;
    // The object lives on until the end of the frame, so the rest of this step's reports still
    // have to be kept from it.
    Destroy(&gameObject());
  }
};

TEST_F(TriggerContactsTest, ObjectMarkedForRemovalHearsNoMoreReportsInTheSameStep) {
  auto* pickupZone = Ball("Coin", {0, 0, 0}, 0.5f, true);
  auto* pickup = pickupZone->gameObject().AddComponent<SelfRemovingPickup>();
  // The reference turns false once the component is gone; the plain pointer could not be tested
  // after the step.
  Ref<SelfRemovingPickup> pickupRef(pickup);
  // Both balls overlap the coin in the same step, so a second enter is already due when the first
  // one removes the coin.
  for (const char* name : {"PlayerFeet", "PlayerHead"})
    Ball(name, {0, 0.2f, 0}, 0.5f)->gameObject().tag = "Player";
  FixedSteps(1);
  EXPECT_FALSE(pickupRef) << "removed at the end of the frame";
  Reports all = TakeReports();
  // The coin's recorder was added before the pickup component, so it logs the first enter before
  // the removal is requested.
  EXPECT_EQ(std::count(all.begin(), all.end(), "Coin enter PlayerFeet"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Coin enter PlayerHead"), 0)
      << "a pickup that removed itself must not be paid twice";
  // The head still gets its exit from the vanished coin, although the coin never heard the head
  // enter.
  EXPECT_EQ(std::count(all.begin(), all.end(), "PlayerHead exit Coin"), 1);
}

// Deactivates the other object from inside its enter report.
class DeactivateOnEnter : public Component {
  GW_COMPONENT(DeactivateOnEnter)

 public:
  void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(TriggerContactsTest, CallbackThatDeactivatesTheOtherEndsThePairAtOnce) {
  MakeZoneAndBody();
  zone->gameObject().AddComponent<DeactivateOnEnter>();
  // Added after the deactivating component, so it comes later in the round: if the enter report
  // went on after the deactivation, this recorder would log a second one.
  auto* late = zone->gameObject().AddComponent<test::TriggerRecorder>();
  late->log = &reports;
  MoveBody({0, 0, 0});
  FixedSteps(1);
  // The deactivation ends the pair at once with an exit to the zone; the inactive body hears
  // nothing, and the enter report stops going round.
  Reports all = TakeReports();
  // The zone now has two recorders that can each log the exit, so the size has only a lower bound.
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0], "Zone enter Body");
  EXPECT_EQ(all[1], "Zone exit Body");
  EXPECT_EQ(std::count(all.begin(), all.end(), "Zone enter Body"), 1);
  for (const std::string& r : all) EXPECT_NE(r.rfind("Body", 0), 0u) << r;
  FixedSteps(2);
  EXPECT_TRUE(TakeReports().empty());
}

// Destroys the other object at once from inside its report.
class DestroyImmediatelyOnEnter : public Component {
  GW_COMPONENT(DestroyImmediatelyOnEnter)

 public:
  void OnTriggerEnter(Collider& other) override {
    // The other object is gone when this returns, so neither the callback nor the delivery around
    // it may touch that collider again.
    Engine::Current()->DestroyImmediate(&other.gameObject());
  }
};

TEST_F(TriggerContactsTest, CallbackThatDestroysTheOtherAtOnceNeverReachesItAgain) {
  MakeZoneAndBody();
  // The bystander lies in the zone too, so the step has another pair to deliver around the
  // destruction. It meets the same end, which is why the later steps are silent.
  Ball("Bystander", {0.2f, 0, 0}, 0.2f);
  zone->gameObject().AddComponent<DestroyImmediatelyOnEnter>();
  MoveBody({0, 0, 0});
  FixedSteps(1);
  Reports all = TakeReports();
  // Bystander does not begin with Body, so its own lines pass this check.
  for (const std::string& r : all) EXPECT_NE(r.rfind("Body", 0), 0u) << r;
  FixedSteps(2);
  EXPECT_TRUE(TakeReports().empty());
}

TEST_F(TriggerContactsTest, MovingFromOneZoneToTheNextLeavesBeforeArriving) {
  MakeZoneAndBody();
  // This zone spans x = 4 to 6 and the first one -1 to 1, so the ball of radius 0.5 never touches
  // both.
  Crate("NextZone", {5, 0, 0}, {2, 2, 2}, true);
  MoveBody({0, 0, 0});
  FixedSteps(1);
  TakeReports();
  MoveBody({5, 0, 0});
  FixedSteps(1);
  // Exits come before enters. Within a pair the object created first hears first, so the body
  // leads the zone that was made after it.
  EXPECT_EQ(TakeReports(), (Reports{"Zone exit Body", "Body exit Zone", "Body enter NextZone",
                                    "NextZone enter Body"}));
}

// Steps where the pairs stay the same pass through a shortcut; a step whose pairs differ in
// any way, with their count unchanged, must still be worked out in full.
TEST_F(TriggerContactsTest, PairsChangingWithoutTheirCountChangingAreStillSeen) {
  MakeZoneAndBody();
  auto* early = Ball("Early", {-10, 0, 0}, 0.5f);  // registered before the late one
  auto* late = Ball("Late", {-20, 0, 0}, 0.5f);
  MoveBody({0, 0, 0});
  FixedSteps(1);
  TakeReports();
  // Another body takes the first one's place in the zone.
  MoveBody({10, 0, 0});
  // One pair ends and one begins in the same step. The count stays at one, so a shortcut that
  // compared only counts would report a stay.
  late->transform().SetPosition({0, 0, 0});
  FixedSteps(1);
  EXPECT_EQ(TakeReports(),
            (Reports{"Zone exit Body", "Body exit Zone", "Zone enter Late", "Late enter Zone"}));
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone stay Late", "Late stay Zone"}));
  // A pair begun later but registered earlier: stays come in registration order, not in the order
  // the pairs began.
  early->transform().SetPosition({0.2f, 0, 0});
  // Early joins while Late is already inside, so the order in which the pairs began is now the
  // reverse of the registration order.
  FixedSteps(1);
  TakeReports();
  FixedSteps(1);
  EXPECT_EQ(TakeReports(),
            (Reports{"Zone stay Early", "Early stay Zone", "Zone stay Late", "Late stay Zone"}));
}

TEST_F(TriggerContactsTest, ZoneUsesItsWorldScaleAndRotation) {
  GameObject* parent = engine.CreateObject("Scaled");
  parent->transform().SetLocalScale({4, 4, 4});
  parent->transform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
  Crate("Zone", {0, 0, 0}, {1, 1, 1}, true, parent);  // world: a 4 m cube turned 45 degrees
  // With radius 0 the probe is a point. Scaled but not turned, the cube would end at x = 2; turned
  // but not scaled, its corner would reach only 0.71. The enter therefore needs both.
  auto* probe = Ball("Probe", {2.7f, 0, 0}, 0);       // inside the turned corner (2.83)
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone enter Probe", "Probe enter Zone"}));
  probe->transform().SetPosition({2, 0, 2});  // beside the face (|x| + |z| = 4 > 2.83)
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone exit Probe", "Probe exit Zone"}));
}

TEST_F(TriggerContactsTest, CollidersOnOneObjectNeverReportToEachOther) {
  auto* zoneOnBody = Ball("Self", {0, 0, 0}, 1, true);
  // The box is solid and shares its centre with the trigger ball, so the two would form a
  // reporting pair if they were on different objects.
  zoneOnBody->gameObject().AddComponent<BoxCollider>();
  FixedSteps(2);
  EXPECT_TRUE(TakeReports().empty());
}

// The step's pair search and its delivery, against every pair tested in full over many steps of
// bodies thrown about: half of the objects listen, so many pairs have a listener on one side only
// or on neither.
TEST_F(TriggerContactsTest, ReportsAgreeWithEveryPairTestedInFull) {
  // The fixed seed makes a failing step come up again on the next run.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.3f, 2.5f);
  struct Tracked {
    Collider* collider;
    bool listens;
  };
  std::vector<Tracked> all;
  for (int i = 0; i < 14; ++i) {
    std::string name = "B" + std::to_string(i);
    // The multiples of four are even and so all listen; number 5 is added as a trigger that does
    // not.
    bool trigger = i % 4 == 0 || i == 5;
    bool listens = i % 2 == 0;
    GameObject* object = engine.CreateObject(name);
    if (listens) object->AddComponent<test::TriggerRecorder>()->log = &reports;
    Collider* collider = nullptr;
    switch (i % 3) {
      case 0:
        collider = object->AddComponent<SphereCollider>();
        static_cast<SphereCollider*>(collider)->radius = size(random) / 2;
        break;
      case 1:
        collider = object->AddComponent<BoxCollider>();
        static_cast<BoxCollider*>(collider)->size = {size(random), size(random), size(random)};
        break;
      default:
        collider = object->AddComponent<CapsuleCollider>();
        break;
    }
    collider->isTrigger = trigger;
    all.push_back({collider, listens});
  }
  // Pairs are index pairs into the list above, smaller index first, so a contact has a single key
  // that can be looked up in the next step.
  std::set<std::pair<size_t, size_t>> before;
  int reported = 0;
  for (int step = 0; step < 150; ++step) {
    for (const Tracked& t : all) {
      // The first step places every object; later on, those left alone keep some pairs going,
      // which gives stays as well as enters and exits.
      if (step > 0 && unit(random) < 0) continue;  // about half stay where they are
      Transform& transform = t.collider->transform();
      transform.SetLocalPose({unit(random) * 3, unit(random) * 2, unit(random) * 3},
                             Quaternion::Euler(unit(random) * 90, unit(random) * 90, 0),
                             Vector3::One());
    }
    FixedSteps(1);
    Reports got = TakeReports();
    std::set<std::pair<size_t, size_t>> now;
    Reports expected;
    // Adds up to two lines for a pair, one for each side that listens; a pair without listeners
    // adds none, although it is still tracked.
    auto report = [&](size_t i, size_t j, const char* kind) {
      for (auto [self, other] : {std::pair{i, j}, std::pair{j, i}})
        if (all[self].listens)
          expected.push_back(all[self].collider->name() + " " + kind + " " +
                             all[other].collider->name());
    };
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        if (!all[i].collider->isTrigger && !all[j].collider->isTrigger) continue;
        // The reference tests all 91 pairs of the 14 objects by their exact world shapes, with no
        // search to narrow them down.
        if (Overlaps(all[i].collider->ComputeWorldShape(), all[j].collider->ComputeWorldShape()))
          now.insert({i, j});
      }
    for (auto pair : before)
      if (!now.count(pair)) report(pair.first, pair.second, "exit");
    for (auto pair : now) report(pair.first, pair.second, before.count(pair) ? "stay" : "enter");
    // Only which lines came and how often is compared here; the tests above pin the order.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(got, expected) << "step " << step;
    reported += static_cast<int>(got.size());
    before = now;
  }
  // Guards against a run in which hardly anything touches and empty lists agree with each other.
  EXPECT_GT(reported, 300);
}

// Components that say which reports they take: the step calls only those that handle one.
class StayListener : public Component {
  GW_COMPONENT(StayListener)

 public:
  std::vector<std::string>* log = nullptr;
  // Only the stay is overridden, so an enter or exit leaves no line. The log must be set before
  // the first stay, as it is used without a check.
  void OnTriggerStay(Collider& other) override { log->push_back(name() + " stay " + other.name()); }
};

// Overrides no report, so objects that carry only this component leave their contacts unheard.
class Deaf : public Component {
  GW_COMPONENT(Deaf)
};

// Overrides a report without declaring itself: it must be taken to handle every report.
class UndeclaredListener : public Deaf {
 public:
  // The class inherits Deaf's declaration, which knows nothing of the override below; going by
  // that alone would skip this listener.
  std::vector<std::string>* log = nullptr;
  void OnTriggerStay(Collider& other) override {
    log->push_back(name() + " undeclared stay " + other.name());
  }
};

// Objects here are created without the usual recorder, so what reaches the log comes only from
// listeners that a test adds.
class TriggerListenersTest : public TriggerContactsTest {
 protected:
  // Two overlapping objects whose components leave every report alone.
  void MakeDeafPair() {
    for (const char* name : {"Zone", "Body"}) {
      GameObject* object = engine.CreateObject(name);
      object->AddComponent<Deaf>();
      object->AddComponent<SphereCollider>()->isTrigger = std::string(name) == "Zone";
      (std::string(name) == "Zone" ? deafZone : deafBody) = object;
    }
  }
  GameObject* deafZone = nullptr;
  GameObject* deafBody = nullptr;
};

TEST_F(TriggerListenersTest, ListenersAmongDeafComponentsHearEveryStay) {
  MakeDeafPair();
  deafZone->AddComponent<StayListener>()->log = &reports;
  deafBody->AddComponent<UndeclaredListener>()->log = &reports;
  // The zone's listener now sits between two deaf components, so neither a deaf first nor a deaf
  // last one may hide it.
  deafZone->AddComponent<Deaf>();
  FixedSteps(1);  // the enter: nobody takes it
  EXPECT_TRUE(TakeReports().empty());
  FixedSteps(2);
  // Two steps give one line per listener each, and the sides alternate, the zone first as it was
  // created first.
  EXPECT_EQ(TakeReports(), (Reports{"Zone stay Body", "Body undeclared stay Zone", "Zone stay Body",
                                    "Body undeclared stay Zone"}));
}

TEST_F(TriggerListenersTest, ListenerAddedOrEnabledDuringAContactHearsTheNextStay) {
  MakeDeafPair();
  FixedSteps(2);  // enter and a stay that nobody hears
  EXPECT_TRUE(TakeReports().empty());
  // The contact has already begun with nobody listening, so the step must notice the new listener
  // without an enter or any change of pairs.
  deafZone->AddComponent<StayListener>()->log = &reports;
  auto* late = deafBody->AddComponent<StayListener>();
  late->log = &reports;
  late->SetEnabled(false);
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone stay Body"}));
  // Enabling adds no component and moves nothing, yet the very next stay has to reach this side
  // too.
  late->SetEnabled(true);
  FixedSteps(1);
  EXPECT_EQ(TakeReports(), (Reports{"Zone stay Body", "Body stay Zone"}));
}

}  // namespace
}  // namespace gw
