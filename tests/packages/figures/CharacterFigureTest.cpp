/*
 * Checks the jointed figure that gives a character its visible body, and how it follows the
 * character's movement, attacks, wounds and death. Character makes a body with a capsule, an agent
 * and a figure, and runs one frame so that the parts exist when a test asks for them. The tests
 * then act on the body or the agent, never on the figure, let frames pass and read the parts'
 * positions, axes and colours. Time runs at 60 frames to the second.
 */
#include "packages/figures/CharacterFigure.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Shape.h"
#include "packages/ai/AiAgent.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class CharacterFigureTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // A zombie as its template makes one: a capsule to be shot at, the agent, the figure.
  CharacterFigure* Character(const char* build, Vector3 at = {0, 0, 30}) {
    GameObject* body = engine.CreateObject(build);
    body->layer = 13;
    body->transform().SetLocalPosition(at);
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    body->AddComponent<AiAgent>()->fallTime = 0;
    auto* figure = body->AddComponent<CharacterFigure>();
    // Set after the component is added but before the first frame, which is when the figure is
    // built from it; the parts can be looked up once that frame has run.
    figure->build = build;
    Frames(1);
    return figure;
  }

  static float Height(const GameObject* part) { return part->transform().position().y; }
  // How upright a part stands: 1 when its up axis points up, 0 lying flat.
  static float Uprightness(const GameObject* part) { return std::abs(part->transform().up().y); }
};

TEST_F(CharacterFigureTest, EveryBuildHasItsJointsAndNoColliders) {
  for (const char* build : {"Zombie", "Creature", "Boss", "Soldier"}) {
    SCOPED_TRACE(build);
    CharacterFigure* figure = Character(build);
    ASSERT_NE(figure->figureRoot(), nullptr);
    for (const char* joint : kFigureJoints) {
      GameObject* part = figure->Part(joint);
      ASSERT_NE(part, nullptr) << joint;
      EXPECT_NE(part->GetComponent<Shape>(), nullptr) << joint;
    }
    EXPECT_GT(Height(figure->Part("Head")), Height(figure->Part("Hips")));
    // The figure must bring no colliders of its own, or shots would meet its parts instead of the
    // character's capsule.
    EXPECT_EQ(figure->figureRoot()->GetComponentsInChildren<Collider>(true).size(), 0u);
  }
}

TEST_F(CharacterFigureTest, KindsDifferInSizeAndColour) {
  CharacterFigure* zombie = Character("Zombie", {-5, 0, 30});
  CharacterFigure* boss = Character("Boss", {5, 0, 30});
  EXPECT_GT(Height(boss->Part("Head")), Height(zombie->Part("Head")) + 0.5f);
  EXPECT_FALSE(zombie->Part("Torso")->GetComponent<Shape>()->color ==
               boss->Part("Torso")->GetComponent<Shape>()->color);
}

TEST_F(CharacterFigureTest, ShotsStillMeetTheCharactersCapsule) {
  CharacterFigure* zombie = Character("Zombie", {0, 0, 10});
  RaycastHit hit;
  // The capsule reaches from the ground to 1.8, so a ray at height 1.6 passes through its rounded
  // top, a little before z = 10.
  ASSERT_TRUE(Physics::Raycast(engine.world(), {0, 1.6f, 0}, Vector3::Forward(), 50, hit));
  EXPECT_EQ(&hit.transform->gameObject(), &zombie->gameObject());
}

TEST_F(CharacterFigureTest, AWalkSwingsTheLegsAndABlowRaisesTheArms) {
  CharacterFigure* zombie = Character("Zombie");
  Transform& body = zombie->transform();
  GameObject* leg = zombie->Part("LegL");
  // The limits start the wrong way round: an axis component lies between -1 and 1, so the first
  // sample replaces both.
  float swingMin = 1, swingMax = -1;
  for (int i = 0; i < 60; ++i) {
    // Moves the body by hand at 2.5 units a second; the change of position is the only sign of
    // walking the figure gets here.
    body.SetLocalPosition(body.localPosition() + Vector3(0, 0, 2.5f / 60));
    Frames(1);
    // For a leg swinging fore and aft this is the sine of its angle, so a range of 0.4 means about
    // 11 degrees to each side.
    float lean = leg->transform().up().z;
    swingMin = std::min(swingMin, lean);
    swingMax = std::max(swingMax, lean);
  }
  EXPECT_GT(swingMax - swingMin, 0.4f) << "the leg barely moves while walking";

  GameObject* arm = zombie->Part("ArmR");
  float before = arm->transform().up().y;
  // Raising the agent's count of attacks stands for a blow, with no target needed; the figure
  // answers the change.
  zombie->gameObject().GetComponent<AiAgent>()->attacksMade += 1;
  Frames(10);  // into the wind-up
  // A hanging arm has its up axis pointing up, so lifting the arm tips that axis over and makes
  // its y smaller.
  EXPECT_LT(arm->transform().up().y, before - 0.2f) << "the arm does not rise for the blow";
}

TEST_F(CharacterFigureTest, TheDeadFallOnTheirBackLieThenSinkAndGo) {
  CharacterFigure* zombie = Character("Zombie");
  GameObject* torso = zombie->Part("Torso");
  GameObject* head = zombie->Part("Head");
  EXPECT_GT(Uprightness(torso), 0.9f);

  zombie->gameObject().GetComponent<AiAgent>()->ApplyDamage(500, AiAgent::kBody, nullptr, 0);
  Frames(60);  // a second: fallen
  EXPECT_LT(Uprightness(torso), 0.3f);
  EXPECT_LT(Height(head), 0.6f);
  EXPECT_GT(Height(head), 0.0f) << "the lying body should rest on the ground, not in it";
  // The body was never turned and faces +z, so falling backwards carries the head towards -z.
  EXPECT_LT(head->transform().position().z, zombie->transform().position().z - 1)
      << "it falls backwards, away from what it faced";
  float lying = Height(head);

  Frames(150);  // 3.5 s: lying still
  EXPECT_NEAR(Height(head), lying, 0.01f);
  EXPECT_TRUE(zombie->figureRoot()->activeSelf());

  Frames(30);  // half-way into the sinking
  EXPECT_LT(Height(head), lying - 0.2f);
  // This ends 300 frames, or 5 s, after the deadly hit: the sinking is over and the figure is
  // switched off.
  Frames(60);
  EXPECT_TRUE(zombie->sunk());
  EXPECT_FALSE(zombie->figureRoot()->activeSelf());
}

TEST_F(CharacterFigureTest, AHitFlashesRedAndLeavesAWound) {
  CharacterFigure* zombie = Character("Zombie");
  Shape* torso = zombie->Part("Torso")->GetComponent<Shape>();
  Shape* head = zombie->Part("Head")->GetComponent<Shape>();
  Color healthy = torso->color;
  Color healthyHead = head->color;
  auto* agent = zombie->gameObject().GetComponent<AiAgent>();
  agent->ApplyDamage(10, AiAgent::kBody, nullptr, 0);
  Frames(1);
  // Red minus green measures how red the colour is, whatever its brightness.
  EXPECT_GT(torso->color.r - torso->color.g, healthy.r - healthy.g + 0.2f);
  EXPECT_FALSE(head->color == healthyHead) << "the whole figure flashes";
  Frames(60);
  EXPECT_FALSE(torso->color == healthy) << "the wound stays";
  EXPECT_TRUE(head->color == healthyHead) << "the flash is over";
  // Taken after the first flash has ended, so the last comparison sees just what the second wound
  // adds.
  Color wounded = torso->color;
  agent->ApplyDamage(10, AiAgent::kBody, nullptr, 0);
  Frames(60);
  EXPECT_GT(torso->color.r - torso->color.g, wounded.r - wounded.g) << "a second wound, bloodier";
}

TEST_F(CharacterFigureTest, AnUnknownBuildWarnsAndBuildsNothing) {
  CharacterFigure* figure = Character("Dragon");
  EXPECT_EQ(figure->figureRoot(), nullptr);
  EXPECT_EQ(figure->Part("Head"), nullptr);
  // Further frames show that the component also updates without harm when it has no parts.
  Frames(3);
}

}  // namespace
}  // namespace gw
