/*
 * Runs agents in a live engine, frame by frame, and checks what they do to health, positions,
 * targets and the roster. Tests place bare objects with an agent, often beside a player rig at the
 * origin, step time with Frames (60 to the second) and read the public fields back. A first single
 * frame usually goes ahead of the counted ones, so that distances and hits are reckoned from
 * running agents. The later tests also set the match rules, which live in one shared AiHooks
 * instance and must be put back afterwards.
 */
#include "packages/ai/AiAgent.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Shape.h"
#include "packages/ai/AgentRoster.h"
#include "packages/ai/AiHooks.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

// What a scene binds to the death notification: the character's death accounting.
class DeathProbe : public Component {
  GW_COMPONENT(DeathProbe)

 public:
  // A count rather than a flag, so that a second notification for the same death shows.
  int deaths = 0;
  // The bound action finds this by component name and operation name, both plain strings, so a
  // rename here must be repeated in BindDeath.
  void Describe(Describer& d) override { d.Operation("Dead", &DeathProbe::Dead); }
  void Dead() { ++deaths; }
};

class AiAgentTest : public ::testing::Test, public test::EngineFixture {
 protected:
  test::RecordingHud hud;
  // Takes the address of hud, so it stays declared after it: members are destroyed in reverse
  // order and the hooks go first.
  test::ScopedFpsHooks hooks{&hud};

  // The agent is in the roster as soon as the component is added, with no frame needed, and its
  // side is set just after. Health stays at the default of 100 that the sums below rely on.
  AiAgent* Agent(const char* name, Vector3 at, bool friendly = false) {
    GameObject* body = engine.CreateObject(name);
    body->transform().SetLocalPosition(at);
    auto* agent = body->AddComponent<AiAgent>();
    agent->friendly = friendly;
    return agent;
  }

  // The probe sits on the agent's own object and belongs to it, so the returned pointer is good
  // only while that object lives.
  DeathProbe* BindDeath(AiAgent& agent) {
    auto* probe = agent.gameObject().AddComponent<DeathProbe>();
    agent.onDeath.actions.push_back(
        BoundAction{Ref<GameObject>(&agent.gameObject()), "DeathProbe", "Dead", nullptr});
    return probe;
  }

  std::vector<AiAgent*> Roster() { return AgentRoster::Of(engine).agents(); }

  // Leaves height out, as reach and following are measured on the ground: (3, 1, 4) is 5 away from
  // the origin.
  static float GroundDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    d.y = 0;
    return d.Length();
  }
};

TEST_F(AiAgentTest, DeathNotifiesOnceWhenTheHitPointsRunOut) {
  AiAgent* zombie = Agent("Zombie", {0, 0, 50});
  DeathProbe* probe = BindDeath(*zombie);
  zombie->ApplyDamage(60, AiAgent::kBody, nullptr, 0);
  EXPECT_EQ(probe->deaths, 0);
  EXPECT_FLOAT_EQ(zombie->health, 40);

  // Only 40 points are left, so 60 more would give -20; health has to stop at 0.
  zombie->ApplyDamage(60, AiAgent::kHead, nullptr, 100);
  EXPECT_EQ(probe->deaths, 1);
  EXPECT_TRUE(zombie->isDead);
  EXPECT_FLOAT_EQ(zombie->health, 0);

  // Neither another blow nor the frames that see health still at 0 may notify again.
  zombie->ApplyDamage(60, AiAgent::kBody, nullptr, 0);
  Frames(5);
  EXPECT_EQ(probe->deaths, 1);
}

TEST_F(AiAgentTest, HitPointsSetToZeroFromOutsideAlsoKill) {
  AiAgent* zombie = Agent("Zombie", {0, 0, 50});
  DeathProbe* probe = BindDeath(*zombie);
  Frames(1);
  // Written straight to the field, past ApplyDamage, so the death can only be noticed by a later
  // frame. Three frames also show that it is not announced again in each.
  zombie->health = 0;
  Frames(3);
  EXPECT_EQ(probe->deaths, 1);
}

TEST_F(AiAgentTest, TheDamageOperationTakesAmountTargetTypeAttackerAndForce) {
  AiAgent* zombie = Agent("Zombie", {0, 0, 50});
  GameObject* turret = engine.CreateObject("Turret");
  std::string error;
  // Goes through the described operation with JSON arguments, as opposed to a C++ call. The
  // attacker may be null, as here, or an object's path, as in the second call; together they take
  // 25 + 5.5 from 100.
  ASSERT_TRUE(CallOperation(
      *zombie, "ApplyDamage",
      {Json(25), Json(static_cast<int>(AiAgent::kNoTarget)), Json(nullptr), Json(100)}, &error))
      << error;
  ASSERT_TRUE(CallOperation(
      *zombie, "ApplyDamage",
      {Json(5.5), Json(static_cast<int>(AiAgent::kBody)), Json(turret->Path()), Json(0)}, &error))
      << error;
  EXPECT_FLOAT_EQ(zombie->health, 69.5f);
  // Plain subtraction would raise health to 79.5.
  zombie->ApplyDamage(-10, AiAgent::kBody, nullptr, 0);
  EXPECT_FLOAT_EQ(zombie->health, 69.5f) << "negative damage heals nobody";
}

TEST_F(AiAgentTest, TheBodyLetsShotsThroughAfterDeath) {
  AiAgent* zombie = Agent("Zombie", {0, 0, 50});
  auto* box = zombie->gameObject().AddComponent<BoxCollider>();
  // A child's collider must go as well as the body's own, or a dead character's limbs would still
  // stop shots.
  GameObject* arm = engine.CreateObject("Arm", &zombie->gameObject());
  auto* armBox = arm->AddComponent<BoxCollider>();
  zombie->ApplyDamage(1000, AiAgent::kBody, nullptr, 0);
  // No frame has run since the blow: the colliders are off by the time ApplyDamage returns.
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(armBox->enabled());
}

// A body that stood unchanged for seconds hid the pickup dropped at its feet.
TEST_F(AiAgentTest, TheBodyFallsOverAtDeathAndLiesOnTheGround) {
  AiAgent* zombie = Agent("Zombie", {3, 0, 50});
  auto* shape = zombie->gameObject().AddComponent<Shape>();
  shape->kind = ShapeKind::Capsule;
  // With its centre at 0.9 the capsule stands on the object's origin. Half its width, 0.4, is the
  // height at which it must rest once lying.
  shape->size = {0.8f, 1.8f, 0.8f};
  shape->center = {0, 0.9f, 0};
  Frames(1);
  zombie->ApplyDamage(1000, AiAgent::kBody, nullptr, 0);
  // Three frames are a twentieth of a second, enough to have begun tipping but not to have landed.
  Frames(3);
  Vector3 up = zombie->transform().up();
  EXPECT_GT(up.y, 0.1f) << "on its way down";
  EXPECT_LT(up.y, 0.99f);
  // Now 33 frames after death, a little over half a second, by which time the fall has to be
  // finished.
  Frames(30);
  up = zombie->transform().up();
  // The y of the up vector is the cosine of the tilt: 1 standing, 0 lying flat. The agent faces
  // +z, so falling backwards points its head to -z.
  EXPECT_NEAR(up.y, 0, 1e-4f) << "lying";
  EXPECT_NEAR(up.z, -1, 1e-4f) << "on its back, away from where it faced";
  EXPECT_NEAR(zombie->transform().position().y, 0.4f, 1e-4f) << "resting on its side's radius";
  EXPECT_NEAR(zombie->transform().position().x, 3, 1e-4f);
}

// The zombie has 10 to go and hits from 2 away, so the samples at about 1, 3 and 4 seconds fall
// before the first hit, between the first and second, and after the second: 100, 85, 70.
TEST_F(AiAgentTest, AHostileAgentChasesThePlayerAndHitsItInReach) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* zombie = Agent("Zombie", {0, 0, 10});
  zombie->moveSpeed = 3;
  zombie->attackRange = 2;
  zombie->attackDamage = 15;
  zombie->attackInterval = 1;
  Frames(1);
  Frames(60);
  Vector3 at = zombie->transform().position();
  EXPECT_NEAR(at.z, 7, 0.1f) << "3 per second towards the player";
  EXPECT_EQ(zombie->currentTarget.Get(), rig.player);
  EXPECT_FLOAT_EQ(rig.controller->health, 100) << "not in reach yet";

  Frames(120);  // reach at about 2.8 s
  EXPECT_LE(GroundDistance(zombie->transform().position(), rig.player->transform().position()),
            2.0f);
  EXPECT_FLOAT_EQ(rig.controller->health, 85) << "the first hit on arrival";
  Frames(60);
  EXPECT_FLOAT_EQ(rig.controller->health, 70) << "then one hit per attack interval";
  EXPECT_EQ(hud.healthValues.back(), 70) << "damage reaches the health readout";
}

TEST_F(AiAgentTest, AKilledPlayerEndsTheMatchAndIsLeftAlone) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  // Takes two blows of 15: the first leaves 5, the second kills.
  rig.controller->health = 20;
  AiAgent* zombie = Agent("Zombie", {0, 0, 1});
  zombie->attackDamage = 15;
  Frames(1);
  Frames(120);
  EXPECT_TRUE(rig.controller->isDead());
  // Exactly one, though the zombie stands beside the dead player for the rest of the two seconds.
  EXPECT_EQ(hud.gameOvers, 1);
  EXPECT_EQ(zombie->currentTarget.Get(), nullptr) << "a dead player is no target";
}

TEST_F(AiAgentTest, ADeadAgentStopsActing) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* zombie = Agent("Zombie", {0, 0, 5});
  Frames(1);
  zombie->ApplyDamage(1000, AiAgent::kBody, nullptr, 0);
  // Taken after death and before any frame, then compared exactly: neither walking nor the fall
  // may shift this shapeless body.
  Vector3 at = zombie->transform().position();
  Frames(180);
  EXPECT_EQ(zombie->transform().position(), at);
  EXPECT_FLOAT_EQ(rig.controller->health, 100);
  EXPECT_TRUE(AiAgent::LiveAgents(engine).empty());
}

TEST_F(AiAgentTest, OpponentsOutOfSightOrOnTheSameSideAreIgnored) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  // The nearest opponent is the companion at 3, which is 57 away, so nothing at all is within its
  // sight of 40.
  AiAgent* far = Agent("Far", {0, 0, 60});  // default sight is 40
  AiAgent* companion = Agent("Companion", {0, 0, 3}, true);
  AiAgent* other = Agent("Other", {0, 0, -30}, true);
  Frames(1);
  Frames(30);
  EXPECT_EQ(far->currentTarget.Get(), nullptr);
  EXPECT_FLOAT_EQ(far->transform().position().z, 60);
  EXPECT_EQ(companion->currentTarget.Get(), nullptr) << "the player and companions are allies";
  EXPECT_EQ(other->currentTarget.Get(), nullptr);
}

TEST_F(AiAgentTest, HostileAgentsAndCompanionsFightEachOther) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* companion = Agent("Companion", {0, 0, 6}, true);
  AiAgent* zombie = Agent("Zombie", {0, 0, 12});
  AiAgent* creature = Agent("Creature", {0, 0, 30});
  Frames(1);
  // The companion is 6 away from the zombie and the player 12; for the creature it is 24 against
  // 30.
  EXPECT_EQ(zombie->currentTarget.Get(), &companion->gameObject()) << "the nearest opponent";
  EXPECT_EQ(companion->currentTarget.Get(), &zombie->gameObject());
  EXPECT_EQ(creature->currentTarget.Get(), &companion->gameObject());

  // Ten seconds of fighting. Which of the two falls is left open, so only a death and a loss from
  // the 200 points they share are checked.
  Frames(600);
  EXPECT_TRUE(companion->isDead || zombie->isDead) << "somebody lost the fight";
  EXPECT_LT(companion->health + zombie->health, 200);
}

TEST_F(AiAgentTest, ACompanionWithNothingToFightKeepsNearThePlayer) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* companion = Agent("Companion", {20, 0, 0}, true);
  Frames(1);
  Frames(600);
  float distance =
      GroundDistance(companion->transform().position(), rig.player->transform().position());
  // It has to stop at the follow distance, neither walking on into the player nor halting early.
  EXPECT_NEAR(distance, companion->followDistance, 0.01f);
  EXPECT_FLOAT_EQ(rig.controller->health, 100);
}

TEST_F(AiAgentTest, AgentsStandStillWhilePaused) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* zombie = Agent("Zombie", {0, 0, 1});
  Frames(1);
  // The zombie starts within reach and may strike in the first frame, so the comparison starts
  // from whatever health that left.
  float healthAfterFirstHit = rig.controller->health;
  engine.clock().SetTimeScale(0);
  // Frames go on running at time scale 0; only game time stands still, and blows must be timed by
  // that.
  Frames(300);
  EXPECT_FLOAT_EQ(rig.controller->health, healthAfterFirstHit);
  EXPECT_FLOAT_EQ(zombie->transform().position().z, 1);
}

// Agents look for opponents in the roster every frame: it must follow every way an agent comes
// and goes, and a target must be dropped however its agent stops being one.
TEST_F(AiAgentTest, TheRosterFollowsEnablingDisablingDeactivationAndRemovalInOrder) {
  AiAgent* a = Agent("A", {0, 0, 0});
  AiAgent* b = Agent("B", {5, 0, 0});
  AiAgent* c = Agent("C", {10, 0, 0});
  // No frame has run yet: adding the component alone enters the agent, in order of creation.
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{a, b, c}));

  a->SetEnabled(false);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{b, c}));
  a->SetEnabled(true);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{b, c, a})) << "back at the end, as enabled again";

  // Switching off the whole object must count the same as disabling the component, including the
  // return at the end of the list.
  b->gameObject().SetActive(false);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{c, a}));
  b->gameObject().SetActive(true);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{c, a, b}));

  engine.DestroyImmediate(&c->gameObject());
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{a, b}));
  // Unlike DestroyImmediate above, this takes effect during a frame, so one has to run before the
  // roster is read.
  engine.Destroy(a);
  Frames(1);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{b}));
  EXPECT_EQ(AiAgent::LiveAgents(engine), (std::vector<AiAgent*>{b}));
  b->ApplyDamage(1000, AiAgent::kBody, nullptr, 0);
  EXPECT_TRUE(AiAgent::LiveAgents(engine).empty()) << "the dead are no live agents";
}

TEST_F(AiAgentTest, AnAgentThatOutlivesItsRosterNeverTouchesItAgain) {
  AiAgent* a = Agent("A", {0, 0, 0});
  {
    // Destroyed at the closing brace while the agent lives on. If the agent still held on to it,
    // the disabling below would reach into a dead object.
    AgentRoster shortLived;
    shortLived.Enter(*a);  // moves it out of the world's roster
    // Entering one roster leaves the other, so an agent is never listed in two.
    EXPECT_TRUE(Roster().empty());
    EXPECT_EQ(shortLived.agents().size(), 1u);
  }
  a->SetEnabled(false);  // nothing left to leave
  a->SetEnabled(true);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{a}));
  engine.DestroyImmediate(&a->gameObject());
  EXPECT_TRUE(Roster().empty());
}

TEST_F(AiAgentTest, AnOpponentRemovedOrChangingSidesIsDroppedAndANewOneChosen) {
  AiAgent* zombie = Agent("Zombie", {0, 0, 0});
  AiAgent* near = Agent("Near", {0, 0, 3}, true);
  AiAgent* far = Agent("Far", {0, 0, 8}, true);
  // Without damage nobody dies, so a change of target can only come from the removal or the change
  // of sides.
  for (AiAgent* agent : {zombie, near, far}) agent->attackDamage = 0;
  Frames(1);
  ASSERT_EQ(zombie->currentTarget.Get(), &near->gameObject());

  // The roster does not change here, so the zombie must look at the side of its kept target again
  // each time.
  near->friendly = false;  // from the console: now on the zombie's side
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), &far->gameObject());

  // The agent goes, its object stays: no agent, no target.
  engine.Destroy(far);
  // The first frame carries out the removal; by the end of the second the zombie must have
  // noticed. Near is on its own side now, so nobody is left to choose.
  Frames(1);
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), nullptr);

  near->friendly = true;  // and back: a candidate again, though it had left no roster
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), &near->gameObject());
}

TEST_F(AiAgentTest, AnAgentOnTheKeptTargetsObjectIsFoundAgainOnceReplaced) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* zombie = Agent("Zombie", {0, 0, 30});
  AiAgent* companion = Agent("Companion", {0, 0, 27}, true);
  // Enough to outlast the zombie's blows, so that death plays no part in what follows.
  companion->health = 1e6f;
  Frames(1);
  ASSERT_EQ(zombie->currentTarget.Get(), &companion->gameObject());

  // A new agent takes the old one's place on the same object: the target is still fought.
  GameObject& body = companion->gameObject();
  // The companion pointer is dead after the next frame, which is why the reference to its object
  // was taken first.
  engine.Destroy(companion);
  Frames(1);
  auto* replacement = body.AddComponent<AiAgent>();
  replacement->friendly = true;
  replacement->health = 1e6f;
  // Set by hand, since the frame without an agent on the body may have cleared it.
  zombie->currentTarget = &body;
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), &body);
}

// The game's rules for the running match, restored after each test.
class AiAgentMatchRulesTest : public AiAgentTest {
 protected:
  // The hooks are a single instance for the whole process, so rules left in place would steer the
  // agents of later tests.
  ~AiAgentMatchRulesTest() override { AiHooks::Instance() = AiHooks{}; }
  // The lambdas hold copies of the flags and outlive this call. Calling it again replaces both
  // rules, even in mid-test.
  void Rules(bool hunt, bool onlyPlayer) {
    AiHooks::Instance().enemiesHuntPlayer = [hunt] { return hunt; };
    AiHooks::Instance().enemiesFightOnlyPlayer = [onlyPlayer] { return onlyPlayer; };
  }
  // The position is the centre of the box, not its foot.
  GameObject* Wall(Vector3 at, Vector3 size) {
    GameObject* wall = engine.CreateObject("Wall");
    wall->transform().SetLocalPosition(at);
    wall->AddComponent<BoxCollider>()->size = size;
    return wall;
  }
};

TEST_F(AiAgentMatchRulesTest, AWallHidesAnOpponentButOtherCharactersDoNot) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* behindWall = Agent("BehindWall", {10, 0, 10});
  // Covers x from 2 to 8 at z = 5. The line from (10, 10) to the player at the origin crosses it
  // at x = 5, while the line to the companion stays at z = 10.
  Wall({5, 1, 5}, {6, 4, 0.5f});
  AiAgent* companion = Agent("Companion", {-2, 0, 10}, true);
  Frames(1);
  EXPECT_EQ(behindWall->currentTarget.Get(), &companion->gameObject())
      << "the player is nearer but behind the wall";
  companion->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(behindWall->currentTarget.Get(), nullptr) << "nobody in sight";
  Vector3 standing = behindWall->transform().position();
  Frames(30);
  EXPECT_FLOAT_EQ(behindWall->transform().position().x, standing.x) << "and nobody to chase";

  AiAgent* inTheOpen = Agent("InTheOpen", {0, 0, 20});
  AiAgent* between = Agent("Between", {0, 0, 10});
  // Stands right on the line from z = 20 to the player, but belongs to an agent and so must not
  // block sight as the wall does.
  between->gameObject().AddComponent<BoxCollider>()->size = {1, 4, 1};
  Frames(1);
  EXPECT_EQ(inTheOpen->currentTarget.Get(), rig.player) << "seen past another character";
}

TEST_F(AiAgentMatchRulesTest, AChosenTargetIsKeptUntilItDies) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* companion = Agent("Companion", {0, 0, 8}, true);
  companion->health = 100000;
  AiAgent* zombie = Agent("Zombie", {0, 0, 10});
  Frames(1);
  ASSERT_EQ(zombie->currentTarget.Get(), &companion->gameObject());
  // The companion is now about 20 from the zombie and the player about 10, so choosing afresh
  // would switch.
  companion->transform().SetLocalPosition({0, 0, 30});  // now the player is nearer
  Frames(10);
  EXPECT_EQ(zombie->currentTarget.Get(), &companion->gameObject()) << "kept, though not nearest";
  companion->ApplyDamage(1e6f, AiAgent::kBody, nullptr, 0);
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), rig.player) << "a new choice once it died";
}

TEST_F(AiAgentMatchRulesTest, InFreeForAllEnemiesFightOnlyThePlayer) {
  Rules(false, true);
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* companion = Agent("Companion", {0, 0, 8}, true);
  AiAgent* zombie = Agent("Zombie", {0, 0, 10});
  Frames(1);
  // The companion is 2 away and the player 10, so distance alone would have picked the companion.
  EXPECT_EQ(zombie->currentTarget.Get(), rig.player);
  EXPECT_EQ(companion->currentTarget.Get(), &zombie->gameObject()) << "companions still fight";
}

TEST_F(AiAgentMatchRulesTest, HuntingEnemiesHeadForThePlayerOutOfSightWithoutChoosingIt) {
  Rules(true, false);
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  // Well beyond the default sight of 40, so the player cannot be chosen in the ordinary way.
  AiAgent* far = Agent("Far", {0, 0, 100});
  Frames(1);
  Frames(60);
  EXPECT_EQ(far->currentTarget.Get(), nullptr);
  EXPECT_LT(far->transform().position().z, 98) << "on its way";
  // The rules change while the agent is walking, and it must stop: the hook has to be asked as it
  // goes, not once at the start.
  Rules(false, false);
  float z = far->transform().position().z;
  Frames(60);
  EXPECT_FLOAT_EQ(far->transform().position().z, z) << "outside team matches it waits";
}

}  // namespace
}  // namespace gw
