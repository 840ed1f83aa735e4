// The in-match feedback pieces on a headless player rig: what each shows after a hit, a kill,
// a hit taken, a reload, and what the match reports.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/DamageIndicator.h"
#include "game/hud/HitMarker.h"
#include "game/hud/HudFeedback.h"
#include "game/hud/MatchStatusDisplay.h"
#include "game/hud/ReloadIndicator.h"
#include "game/match/RunningMatch.h"
#include "packages/ai/AiAgent.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

// A match that keeps no count of its own unless told to.
class CountingMatch : public Component, public RunningMatch {
  GW_COMPONENT(CountingMatch)

 public:
  // Empty makes the HUD count the living hostile agents itself; a value, even a negative one,
  // takes the place of that count.
  std::optional<int> left;
  // The HUD is given no pointer to this match, so publishing is what lets the display find it.
  void Awake() override { Publish(*this, Precedence::Story); }
  Quaternion PlayerStartRotation() override { return Quaternion::Identity(); }
  void CountDeath(bool) override {}
  std::string_view Objective() const override { return "HOLD THE LINE"; }
  std::optional<int> EnemiesLeft() const override { return left; }
};

// Puts the feedback under a HUD root beside a player rig and holds the gun whose state the HUD
// shows. Tests change the gun, the player or the match, then run a frame or more, because the
// pieces catch up with the state during frames.
class HudFeedbackTest : public ::testing::Test, public test::EngineFixture {
 protected:
  test::RecordingHud hud;
  // Members are built in the order declared: hud must exist before its address goes to the hooks,
  // and rig before gun refers into it.
  test::ScopedFpsHooks hooks{&hud};
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  WeaponController& gun = *rig.guns[15];
  GameObject* hudRoot = engine.CreateObject("HUD");

  void SetUp() override {
    AddHudFeedback(engine, *hudRoot);
    gun.fireRate = 0;
    Frames(2);
    // The tests write to gun and read the HUD, which would prove nothing if the player held
    // another weapon.
    ASSERT_EQ(rig.controller->currentWeapon(), &gun);
  }

  template <class T>
  T& Feedback() {
    return *hudRoot->transform().Find("Feedback")->gameObject().GetComponent<T>();
  }
  // Finds hidden pieces as well, which the activeSelf checks rely on.
  GameObject& Piece(const char* name) {
    return hudRoot->transform().Find(std::string("Feedback/") + name)->gameObject();
  }

  // Walks the parent's children and compares addresses, so the object must have a parent. A lower
  // index is drawn earlier, thus further back.
  static size_t SiblingIndex(GameObject& object) {
    const auto& siblings = object.transform().parent()->gameObject().children();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == &object) return i;
    return siblings.size();
  }

  AiAgent& Target(Vector3 at, float health) {
    GameObject* body = engine.CreateObject("Target");
    body->transform().SetLocalPosition(at);
    body->AddComponent<BoxCollider>()->size = {1, 4, 1};
    auto* agent = body->AddComponent<AiAgent>();
    agent->detectionRange = 0;
    agent->health = health;
    return *agent;
  }
};

TEST_F(HudFeedbackTest, AHitShowsTheMarkerBrieflyAndAKillShowsItRedAndLonger) {
  HitMarker& marker = Feedback<HitMarker>();
  // 30 health against 20 damage: the first shot leaves 10, the second kills.
  Target({0, 0, 6}, 30);
  gun.damage = 20;
  Frames(1);
  EXPECT_FALSE(marker.visible());
  EXPECT_FALSE(Piece("HitTick").activeSelf());

  gun.Fire();
  Frames(1);
  EXPECT_TRUE(marker.visible());
  EXPECT_FALSE(marker.showingKill);
  EXPECT_TRUE(Piece("HitTick").activeSelf());
  // The cast drops a part frame and the extra one makes up for it: a showTime of 0.25 would give
  // 15 + 1 frames.
  Frames(static_cast<int>(marker.showTime * 60) + 1);
  EXPECT_FALSE(marker.visible()) << "gone after its show time";
  EXPECT_FALSE(Piece("HitTick").activeSelf());

  gun.Fire();  // the second hit kills
  Frames(1);
  EXPECT_TRUE(marker.showingKill);
  EXPECT_EQ(Piece("HitTick").GetComponent<Image>()->color.g < 0.5f, true) << "red";
  // Together with the frame above this passes showTime, when an ordinary marker would be gone, so
  // killShowTime has to exceed showTime by about three frames or more.
  Frames(static_cast<int>(marker.showTime * 60) + 2);
  EXPECT_TRUE(marker.visible()) << "a kill stays up longer than a hit";
  Frames(static_cast<int>(marker.killShowTime * 60));
  EXPECT_FALSE(marker.visible());
}

TEST_F(HudFeedbackTest, AMissShowsNoMarker) {
  // The wall stands at the same distance as the target of the kill test but carries no AiAgent,
  // and it takes an agent to raise the marker.
  GameObject* wall = engine.CreateObject("Wall");
  wall->transform().SetLocalPosition({0, 1, 6});
  wall->AddComponent<BoxCollider>()->size = {10, 4, 1};
  Frames(1);
  gun.Fire();
  Frames(1);
  EXPECT_FALSE(Feedback<HitMarker>().visible());
}

TEST_F(HudFeedbackTest, DamageFlashesTheEdgesRedAndPointsAtTheAttacker) {
  DamageIndicator& damage = Feedback<DamageIndicator>();
  EXPECT_EQ(damage.vignette(), 0);
  EXPECT_FALSE(Piece("DamageEdges").activeSelf());

  // The attacker stands to the player's right and a little behind.
  rig.controller->TakeDamageFrom(10, rig.player->transform().position() + Vector3{3, 0, -3});
  Frames(1);
  EXPECT_GT(damage.vignette(), 0.9f);
  EXPECT_TRUE(Piece("DamageEdges").activeSelf());
  // The offset (3, -3) on the ground, seen by a player facing +z, is 90 degrees to the right plus
  // 45 further back.
  EXPECT_NEAR(damage.directionDegrees, 135, 0.5f);
  ASSERT_TRUE(Piece("DamageDirection").activeSelf());
  Vector2 mark = Piece("DamageDirection").GetComponent<RectTransform>()->anchoredPosition;
  EXPECT_GT(mark.x, 0) << "on the right";
  EXPECT_LT(mark.y, 0) << "below the crosshair: behind";

  Frames(60);
  EXPECT_EQ(damage.vignette(), 0) << "the flash fades within its fade time";
  EXPECT_FALSE(Piece("DamageEdges").activeSelf());
  Frames(40);
  EXPECT_FALSE(Piece("DamageDirection").activeSelf());

  // A hit without a source flashes but points nowhere new.
  rig.controller->TakeDamage(10);
  Frames(1);
  EXPECT_GT(damage.vignette(), 0.9f);
  EXPECT_FALSE(Piece("DamageDirection").activeSelf());

  // Low hit points keep the edges faintly red.
  rig.controller->health = 10;
  // A flash is gone after 60 frames, as checked above, so what is left after 90 comes from the low
  // health.
  Frames(90);
  EXPECT_GT(damage.vignette(), 0.1f);
  EXPECT_LT(damage.vignette(), 0.6f);
}

TEST(DamageIndicatorTest, DirectionIsMeasuredClockwiseFromTheViewOnTheGround) {
  struct Case {
    Vector3 forward, source;
    float degrees;
  };
  // Height plays no part: a source 5 up and a view tilted down both give 0. Turned to face +x, a
  // source towards +z lies on the left, hence -90.
  const Case cases[] = {
      {{0, 0, 1}, {0, 5, 10}, 0},    {{0, 0, 1}, {4, 0, 0}, 90},  {{0, 0, 1}, {-4, 0, 0}, -90},
      {{0, 0, 1}, {0, 0, -4}, 180},  {{1, 0, 0}, {0, 0, 4}, -90}, {{0, 0, 1}, {2, 0, 2}, 45},
      {{0, -0.5f, 1}, {0, 0, 3}, 0},
  };
  for (const Case& c : cases) {
    float a = DamageIndicator::DirectionDegrees({}, c.forward, c.source);
    // Straight behind may come out as 180 or -180, which are the same direction.
    if (c.degrees == 180)
      EXPECT_NEAR(std::fabs(a), 180, 1e-3f);
    else
      EXPECT_NEAR(a, c.degrees, 1e-3f) << c.source.x << " " << c.source.z;
  }
}

TEST_F(HudFeedbackTest, AReloadShowsAFillingRingAndAnEmptyGunSaysSo) {
  ReloadIndicator& reload = Feedback<ReloadIndicator>();
  gun.reloadTime = 1;
  gun.magazineSize = 2;
  // The shot spends the last round and the reload begins without a call for it; 30 frames are half
  // of the 1 s.
  gun.roundsInMag = 1;
  gun.reserveRounds = 2;
  EXPECT_FALSE(Piece("ReloadText").activeSelf());
  gun.Fire();
  Frames(30);
  EXPECT_NEAR(reload.progress, 0.5f, 0.05f);
  EXPECT_TRUE(Piece("ReloadRing").activeSelf());
  EXPECT_EQ(Piece("ReloadText").GetComponent<Text>()->text, "RELOADING");
  Frames(35);
  EXPECT_LT(reload.progress, 0);
  EXPECT_FALSE(Piece("ReloadRing").activeSelf());
  EXPECT_FALSE(Piece("ReloadText").activeSelf());

  gun.roundsInMag = 0;
  gun.reserveRounds = 0;
  Frames(1);
  EXPECT_EQ(Piece("ReloadText").GetComponent<Text>()->text, "NO AMMO");
}

TEST_F(HudFeedbackTest, TheMatchLinesShowTheObjectiveEnemiesLeftAndReserveRounds) {
  Text& objective = *Piece("ObjectiveText").GetComponent<Text>();
  Text& enemies = *Piece("EnemiesLeftText").GetComponent<Text>();
  Text& reserve = *Piece("ReserveAmmoText").GetComponent<Text>();
  gun.reserveRounds = 90;
  Frames(1);
  EXPECT_FALSE(objective.gameObject().activeSelf()) << "no match, no objective";
  EXPECT_FALSE(enemies.gameObject().activeSelf());
  EXPECT_FALSE(Piece("ObjectiveBacking").activeSelf());
  EXPECT_EQ(reserve.text, "/ 90");

  auto* match = engine.CreateObject("Match")->AddComponent<CountingMatch>();
  Target({5, 0, 5}, 100);
  AiAgent& friendOfPlayer = Target({-5, 0, 5}, 100);
  // Two agents are alive, and leaving out the friendly one gives the 1 expected below.
  friendOfPlayer.friendly = true;
  Frames(1);
  EXPECT_EQ(objective.text, "HOLD THE LINE");
  EXPECT_EQ(enemies.text, "ENEMIES LEFT: 1") << "without a count: the hostile ones alive";
  // The light lines stand over the pale sky: a dark backing, drawn before them, covers both.
  GameObject& backing = Piece("ObjectiveBacking");
  ASSERT_TRUE(backing.activeSelf());
  EXPECT_GE(backing.GetComponent<Image>()->color.a, 0.4f);
  // Takes the position as the middle of the rectangle: y 10 and height 4 span 8 to 12. Comparing
  // two results makes sense when both objects share an anchor.
  auto bounds = [](GameObject& o) {
    auto* r = o.GetComponent<RectTransform>();
    Vector2 at = r->anchoredPosition, size = r->sizeDelta;
    return std::pair{at - size * 0.5f, at + size * 0.5f};
  };
  for (Text* line : {&objective, &enemies}) {
    auto [low, high] = bounds(line->gameObject());
    auto [backLow, backHigh] = bounds(backing);
    EXPECT_TRUE(backLow.y <= low.y && high.y <= backHigh.y) << line->gameObject().name;
    EXPECT_LT(SiblingIndex(backing), SiblingIndex(line->gameObject())) << "drawn behind";
  }
  match->left = 7;
  Frames(1);
  EXPECT_EQ(enemies.text, "ENEMIES LEFT: 7") << "the match's own count first";
  // A count below zero is shown as 0.
  match->left = -2;
  Frames(1);
  EXPECT_EQ(enemies.text, "ENEMIES LEFT: 0");
  gun.reserveRounds = 60;
  Frames(1);
  EXPECT_EQ(reserve.text, "/ 60") << "the reserve follows the gun";
}

}  // namespace
}  // namespace gw
