#include "packages/ai/AgentRoster.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "packages/ai/AiAgent.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

// Agents look for opponents in the roster every frame: it must follow every way an agent comes
// and goes, and a target must be dropped however its agent stops being one.
class AgentRosterTest : public ::testing::Test, public test::EngineFixture {
 protected:
  test::RecordingHud hud;
  test::ScopedFpsHooks hooks{&hud};

  AiAgent* Agent(const char* name, Vector3 at, bool friendly = false) {
    GameObject* body = engine.CreateObject(name);
    body->transform().localPosition = at;
    auto* agent = body->AddComponent<AiAgent>();
    agent->friendly = friendly;
    agent->attackDamage = 0;
    return agent;
  }
  std::vector<AiAgent*> Roster() { return AgentRoster::Of(engine).agents(); }
};

TEST_F(AgentRosterTest, FollowsEnablingDisablingDeactivationAndRemovalInOrder) {
  AiAgent* a = Agent("A", {0, 0, 0});
  AiAgent* b = Agent("B", {5, 0, 0});
  AiAgent* c = Agent("C", {10, 0, 0});
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{a, b, c}));

  a->SetEnabled(false);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{b, c}));
  a->SetEnabled(true);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{b, c, a})) << "back at the end, as enabled again";

  b->gameObject().SetActive(false);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{c, a}));
  b->gameObject().SetActive(true);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{c, a, b}));

  engine.DestroyImmediate(&c->gameObject());
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{a, b}));
  engine.Destroy(a);
  Frames(1);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{b}));
  EXPECT_EQ(AiAgent::LiveAgents(engine), (std::vector<AiAgent*>{b}));
  b->ApplyDamage(1000, AiAgent::kBody, nullptr, 0);
  EXPECT_TRUE(AiAgent::LiveAgents(engine).empty()) << "the dead are no live agents";
}

TEST_F(AgentRosterTest, AnAgentThatOutlivesItsRosterNeverTouchesItAgain) {
  AiAgent* a = Agent("A", {0, 0, 0});
  {
    AgentRoster shortLived;
    shortLived.Enter(*a);  // moves it out of the world's roster
    EXPECT_TRUE(Roster().empty());
    EXPECT_EQ(shortLived.agents().size(), 1u);
  }
  a->SetEnabled(false);  // nothing left to leave
  a->SetEnabled(true);
  EXPECT_EQ(Roster(), (std::vector<AiAgent*>{a}));
  engine.DestroyImmediate(&a->gameObject());
  EXPECT_TRUE(Roster().empty());
}

TEST_F(AgentRosterTest, AnOpponentRemovedOrChangingSidesIsDroppedAndANewOneChosen) {
  AiAgent* zombie = Agent("Zombie", {0, 0, 0});
  AiAgent* near = Agent("Near", {0, 0, 3}, true);
  AiAgent* far = Agent("Far", {0, 0, 8}, true);
  Frames(1);
  ASSERT_EQ(zombie->currentTarget.Get(), &near->gameObject());

  near->friendly = false;  // from the console: now on the zombie's side
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), &far->gameObject());

  // The agent goes, its object stays: no agent, no target.
  engine.Destroy(far);
  Frames(1);
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), nullptr);

  near->friendly = true;  // and back: a candidate again, though it had left no roster
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), &near->gameObject());
}

TEST_F(AgentRosterTest, AnAgentOnTheKeptTargetsObjectIsFoundAgainOnceReplaced) {
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  AiAgent* zombie = Agent("Zombie", {0, 0, 30});
  AiAgent* companion = Agent("Companion", {0, 0, 27}, true);
  companion->health = 1e6f;
  Frames(1);
  ASSERT_EQ(zombie->currentTarget.Get(), &companion->gameObject());

  // A new agent takes the old one's place on the same object: the target is still fought.
  GameObject& body = companion->gameObject();
  engine.Destroy(companion);
  Frames(1);
  auto* replacement = body.AddComponent<AiAgent>();
  replacement->friendly = true;
  replacement->health = 1e6f;
  zombie->currentTarget = &body;
  Frames(1);
  EXPECT_EQ(zombie->currentTarget.Get(), &body);
}

}  // namespace
}  // namespace gw
