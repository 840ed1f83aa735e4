// End-to-end: the objectives of the "QuickMatch" scene file played through the console: bombs
// defused by walking into their zones, the extraction zone that a timed event opens in level 3,
// the crosshair's tint and auto-fire, and the sentry turret of the B key.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "packages/ai/AiNavigation.h"

#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

class ObjectivesEndToEndTest : public test::GameScenesFixture {
 protected:
  ObjectivesEndToEndTest() : GameScenesFixture(11) {}

  void Play(const std::string& mode, int level, const std::string& monster = "zombie") {
    Value("static-set CommonInfo mode " + mode);
    Value("static-set CommonInfo monster " + monster);
    Value("static-set CommonInfo levelToLoad " + std::to_string(level));
    Value("static-set CommonInfo levelToUnlock " + std::to_string(level + 2));
    Value("load QuickMatch");
    Value("step 1");
    ASSERT_EQ(SceneName(), "QuickMatch");
  }
  // Enough hit points that the enemies never end the match first.
  void Invulnerable() {
    Value("set Player PlayerController maxHealth 1000000");
    Value("set Player PlayerController health 1000000");
  }
  Json Position(const std::string& path) { return Value("position \"" + path + "\""); }
  float Distance(const Json& a, float x, float z) {
    return std::hypot(a[0].get<float>() - x, a[2].get<float>() - z);
  }
  // Walks the player along the navigation mesh's path to a point of the ground, as a player
  // finds the way round the walls: turned towards each corner in turn, W held until it stands
  // at the point.
  void WalkTo(float x, float z) {
    Json at = Position("Player");
    Vector3 from(at[0].get<float>(), at[1].get<float>(), at[2].get<float>());
    AiNavigation* navigation = AiNavigation::Current(engine);
    ASSERT_NE(navigation, nullptr);
    std::vector<Vector3> path = navigation->mesh().FindPath(from, Vector3(x, 0, z));
    ASSERT_FALSE(path.empty()) << "no walk to " << x << ", " << z;
    path.back() = Vector3(x, 0, z);
    Value("key down W");
    for (size_t corner = 1; corner < path.size(); ++corner) {
      bool last = corner + 1 == path.size();
      for (int frame = 0; frame < 1200; ++frame) {
        Json now = Position("Player");
        float dx = path[corner].x - now[0].get<float>(), dz = path[corner].z - now[2].get<float>();
        if (std::hypot(dx, dz) <= (last ? 0.3f : 0.2f)) break;
        Value("set Player LookController yaw " +
              std::to_string(std::atan2(dx, dz) * 180 / std::numbers::pi_v<float>));
        Value("step 1");
      }
    }
    Value("key up W");
    ASSERT_LE(Distance(Position("Player"), x, z), 0.3f) << "walked to " << x << ", " << z;
  }
  void Face(float yaw) {
    Value("set Player LookController yaw " + std::to_string(yaw));
    Value("step 1");
  }
  Json CrosshairColor() { return Value("get Canvas/HUD/Crosshair Image color"); }
  int ShotsFired() { return Value("get \"Player/Camera/Gun 15\" WeaponController shotsFired"); }
};

TEST_F(ObjectivesEndToEndTest, BombsAreDefusedByStandingInTheirZonesAndTheLastOneWins) {
  Value("pref set coins int 0");
  Play("singleBombMode", 0);
  Invulnerable();
  EXPECT_EQ(Value("static CommonInfo bombsToDiffuse"), 2);
  EXPECT_FALSE(Active("Canvas/GrenadePanel"));
  // The enemies do not decide this level: the line under the objective counts the bombs.
  Value("step 1");
  EXPECT_EQ(Text("Canvas/HUD/Feedback/ObjectiveText"), "DEFUSE THE BOMBS");
  EXPECT_EQ(Text("Canvas/HUD/Feedback/EnemiesLeftText"), "BOMBS LEFT: 2");

  WalkTo(-10, 5);  // Bomb A
  EXPECT_TRUE(Active("Canvas/GrenadePanel"));
  EXPECT_EQ(Text("Canvas/GrenadePanel/BombTimerText"), "05s");
  Value("wait 3");
  EXPECT_EQ(Text("Canvas/GrenadePanel/BombTimerText"), "02s");
  Value("wait 2.1");
  EXPECT_FALSE(Active("Level1/Bombs/Bomb A")) << "defused after 5 s in the zone";
  EXPECT_FALSE(Active("Canvas/GrenadePanel"));
  EXPECT_TRUE(Active("Canvas/DoneMsgPanel"));
  EXPECT_EQ(Value("static CommonInfo bombsToDiffuse"), 1);
  EXPECT_EQ(Text("Canvas/HUD/Feedback/EnemiesLeftText"), "BOMBS LEFT: 1");
  Value("wait 1");
  EXPECT_FALSE(Active("Canvas/DoneMsgPanel")) << "the message stays up for 1 s";
  EXPECT_FALSE(Active("Canvas/GameWinPanel")) << "one bomb is left";

  // Walking out of the second zone halfway loses the progress.
  WalkTo(10, 10);  // Bomb B
  Value("wait 2.5");
  WalkTo(10, 6);
  EXPECT_FALSE(Active("Canvas/GrenadePanel"));
  WalkTo(10, 10);
  EXPECT_EQ(Text("Canvas/GrenadePanel/BombTimerText"), "05s") << "a new entry starts afresh";
  Value("wait 4.5");
  EXPECT_TRUE(Active("Level1/Bombs/Bomb B"));
  Value("wait 0.6");
  EXPECT_FALSE(Active("Level1/Bombs/Bomb B"));
  EXPECT_EQ(Value("static CommonInfo bombsToDiffuse"), 0);
  Json log = Value("log");
  EXPECT_NE(log.dump().find("\"Game win\""), std::string::npos) << log.dump();
  Value("wait 2.1");
  EXPECT_TRUE(Active("Canvas/GameWinPanel"));
  EXPECT_EQ(Pref("QuickMatchsingleBombModezombie"), 2);
  EXPECT_GT(Pref("coins"), 0);
}

TEST_F(ObjectivesEndToEndTest, BombZonesOutsideTheBombVariantCountForNothing) {
  Play("singleNormalMode", 0);
  Value("step 2");
  EXPECT_EQ(Value("static CommonInfo bombsToDiffuse"), 0);
  EXPECT_FALSE(Active("Level1/Bombs"));
  EXPECT_EQ(Text("Canvas/HUD/Feedback/EnemiesLeftText"), "ENEMIES LEFT: 2");
}

// Level 3's extraction: a timed event opens it once, 45 s in; reaching it wins in any variant.
TEST_F(ObjectivesEndToEndTest, TheExtractionZoneOpensOnceAndWinsTheLevel) {
  Play("singleNormalMode", 2);
  Invulnerable();
  EXPECT_FALSE(Active("Level3/Objectives/Extraction"));
  Json gate = Position("Level3/Objectives/Gate");
  Value("wait 44.9");
  EXPECT_FALSE(Active("Level3/Objectives/Extraction"));
  EXPECT_EQ(Position("Level3/Objectives/Gate"), gate);
  Value("wait 0.2");
  EXPECT_TRUE(Active("Level3/Objectives/Extraction"));
  // The gate still bars the extraction yard's gateway while it sinks.
  Value("place Player 424 0 -17");
  Value("set Player LookController yaw 180");
  Value("key down W");
  Value("wait 1.2");
  Value("key up W");
  EXPECT_GT(Position("Player")[2].get<float>(), -17.6f) << "stopped at the gate";
  EXPECT_FALSE(Active("Canvas/GameWinPanel"));
  EXPECT_LT(Position("Level3/Objectives/Gate")[1].get<float>(), -0.5f) << "the gate sinks";

  // The event has run: switched off again, the zone stays off.
  Value("activate Level3/Objectives/Extraction false");
  Value("wait 50");
  EXPECT_FALSE(Active("Level3/Objectives/Extraction"));
  Value("activate Level3/Objectives/Extraction true");

  EXPECT_EQ(Value("components Level3/Objectives/Extraction").dump().find("MinimapMarker") !=
                std::string::npos,
            true);
  // In front of the extraction yard's gateway, whose gate has sunk, facing the zone inside.
  Value("place Player 424 0 -17");
  Value("set Player LookController yaw 180");
  Value("key down W");
  Value("wait 1.2");
  Value("key up W");
  Value("step 1");
  EXPECT_EQ(Value("components Level3/Objectives/Extraction").dump().find("MinimapMarker"),
            std::string::npos)
      << "the map stops pointing at a reached objective";
  Value("wait 2.9");
  EXPECT_TRUE(Active("Canvas/GameWinPanel")) << "1 s in the zone's delay, 2 s to the screen";
  EXPECT_EQ(Pref("QuickMatchsingleNormalModezombie"), 4);
}

TEST_F(ObjectivesEndToEndTest, TheCrosshairTintsByWhatIsUnderIt) {
  Play("multiplerNormalMode", 0);
  Invulnerable();
  const Json white = {1.0, 1.0, 1.0, 1.0}, green = {0.0, 1.0, 0.0, 1.0}, red = {1.0, 0.0, 0.0, 1.0};
  Value("place Player 0 0 -15");
  Face(180);
  EXPECT_EQ(CrosshairColor(), white) << "nothing in view";
  Json companion = Position("Level1/Companion");
  Value("place Player " + companion[0].dump() + " 0 " +
        std::to_string(companion[2].get<float>() - 3));
  Face(0);
  EXPECT_EQ(CrosshairColor(), green) << "a companion";
  Value("place Player -4 0 7");
  Face(0);
  EXPECT_EQ(CrosshairColor(), red) << "an enemy";
}

TEST_F(ObjectivesEndToEndTest, AutoShootFiresAtAnEnemyUnderTheCrosshairOnlyWhileItIsOn) {
  Play("singleNormalMode", 0);
  Invulnerable();
  Value("wait 0.5");  // the weapon is drawn
  Value("place Player -4 0 7");
  Face(0);
  Value("wait 0.5");
  EXPECT_EQ(ShotsFired(), 0) << "auto-shoot is off";

  Value("toggle Canvas/HUD/AutoShootToggle true");
  for (int frame = 0; frame < 240 && !Dead("Level1/Zombies/Zombie 1"); ++frame) Value("step 1");
  EXPECT_TRUE(Dead("Level1/Zombies/Zombie 1")) << "shot without the fire key";
  EXPECT_GT(ShotsFired(), 0);

  // Nothing under the crosshair: no shot, auto-shoot or not.
  int shots = ShotsFired();
  Face(180);
  Value("wait 0.5");
  EXPECT_EQ(ShotsFired(), shots);
}

TEST_F(ObjectivesEndToEndTest, TheSentryKeyPlacesATurretThatKillsInRangeAndExpires) {
  // Kills do not end a bomb level, so the turret's whole life can be watched.
  Play("singleBombMode", 0);
  Invulnerable();
  Value("place Player -4 0 4");
  Value("step 1");
  Value("key down B");
  Value("step 1");
  Value("key up B");
  Value("step 1");
  Json turrets = Value("objects PlayerTurret");
  ASSERT_EQ(turrets.size(), 1u);
  std::string turret = turrets[0].get<std::string>();
  Json at = Position(turret);
  EXPECT_NEAR(at[0].get<float>(), -2.5f, 0.2f);
  EXPECT_NEAR(at[2].get<float>(), 5.5f, 0.2f);
  EXPECT_EQ(Value("call \"" + turret + "/Deploy\" AudioSource isPlaying"), true)
      << "the placed turret's deploy sound";

  for (int frame = 0; frame < 600 && !Dead("Level1/Zombies/Zombie 1"); ++frame) Value("step 1");
  EXPECT_TRUE(Dead("Level1/Zombies/Zombie 1")) << "the zombie came into range and was shot";
  EXPECT_EQ(Value("get \"" + turret + "\" PlayerTurret unarmedCrosshairMask"), 270337);
  Value("wait 30");
  EXPECT_EQ(Value("objects PlayerTurret").size(), 0u) << "gone 30 s after it started";
}

}  // namespace
}  // namespace gw
