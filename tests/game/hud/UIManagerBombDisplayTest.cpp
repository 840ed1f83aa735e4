/*
 * Runs the bomb-defuse part of the interface and reads the result from its widgets. SetUp builds a
 * level scene, hangs the bomb widgets on the UIManager and gives it a bomb object; a test then
 * starts the timer, steps frames and looks at text, fill, sound and panels. The number of bombs
 * left is the static CommonInfo::bombsToDiffuse, so a test sets it before it starts a defuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CommonInfo.h"
#include "game/hud/UIManager.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// The interface with its bomb widgets and a bomb object to defuse.
class UIManagerBombDisplayTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  void SetUp() override {
    // The clips have to be registered before the builder below looks them up. A tick of 0.05 s is
    // over long before the next second, which TicksDuring needs to tell two ticks apart.
    AudioSystem::RegisterClip("test-tick", 0.05f);
    AudioSystem::RegisterClip("test-done", 0.2f);
    Open([this](test::SceneBuild& b) {
      hud = test::HudRig::Build(b);
      GameObject* canvas = &hud.ui->gameObject();
      panel = b.Object("GrenadePanel", canvas, false);
      fill = b.With<Image>("FilledImage", panel);
      seconds = b.With<Text>("BombTimerText", panel);
      done = b.Object("DoneMsgPanel", canvas, false);
      bomb = b.Object("Bomb");
      UIManager& ui = *hud.ui;
      ui.grenadePanel = panel;
      ui.filledImage = fill;
      ui.bombTimerText = seconds;
      ui.doneMsgPanel = done;
      ui.bombTick = engine.audio().FindClip("test-tick");
      ui.doneSFX = engine.audio().FindClip("test-done");
      // Equal bounds leave the reward draw one possible result, so a win pays exactly 10.
      ui.minLevelReward = ui.maxLevelReward = 10;
    });
    hud.ui->currentBomb = bomb;
  }

  // Runs frames for `seconds` of game time, counting the ticks that start meanwhile.
  int TicksDuring(double duration) {
    int ticks = 0;
    bool wasTicking = Ticking();
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 4.5 s gives 270
    // and a product just under a whole number loses no frame.
    for (int frame = 0; frame < static_cast<int>(duration * 60 + 0.5); ++frame) {
      Frames(1);
      // Only the change from silent to ticking counts; a tick already sounding when the call
      // begins is left out.
      if (Ticking() && !wasTicking) ++ticks;
      wasTicking = Ticking();
    }
    return ticks;
  }
  // The clip is compared too, because the done sound plays on the same source.
  bool Ticking() const { return hud.audio->isPlaying() && hud.audio->clip == hud.ui->bombTick; }

  test::HudRig hud;
  GameObject* panel = nullptr;
  Image* fill = nullptr;
  Text* seconds = nullptr;
  GameObject* done = nullptr;
  GameObject* bomb = nullptr;
};

TEST_F(UIManagerBombDisplayTest, AFiveSecondDefuseCountsDownTicksAndRemovesTheBomb) {
  CommonInfo::bombsToDiffuse = 2;
  hud.ui->StartBombDiffuseTimer(5);
  // One frame leaves about 4.98 of 5 s: rounded up that is still "05s", and the fill is about
  // 0.997.
  Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(seconds->text, "05s");
  EXPECT_GT(fill->fillAmount(), 0.99f);
  EXPECT_LT(fill->fillAmount(), 1.0f);

  // With the first frame this makes about 4.52 s, so 0.48 s is left and shows as "01s". The 0.6 s
  // further down carries the defuse past its end.
  EXPECT_EQ(TicksDuring(4.5), 4) << "at about 1, 2, 3 and 4 s";
  EXPECT_EQ(seconds->text, "01s");
  EXPECT_TRUE(bomb->activeSelf());
  TicksDuring(0.6);
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(done->activeSelf());
  EXPECT_EQ(hud.audio->clip, hud.ui->doneSFX);
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
  EXPECT_TRUE(log.Contains("Done"));
  EXPECT_FALSE(log.Contains("Game win")) << "another bomb is left";

  EXPECT_EQ(TicksDuring(3), 0) << "the tick stops with the defuse";
  EXPECT_FALSE(done->activeSelf()) << "the message stays up for 1 s";
  EXPECT_FALSE(hud.gameWinPanel->activeSelf());
  EXPECT_EQ(store.GetInt("coins", -1), -1) << "nothing paid";
}

TEST_F(UIManagerBombDisplayTest, TheLastBombDefusedWinsTheLevel) {
  CommonInfo::bombsToDiffuse = 1;
  hud.ui->StartBombDiffuseTimer(1);
  Seconds(1.1);
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 0);
  EXPECT_TRUE(log.Contains("Game win"));
  EXPECT_EQ(store.GetInt("coins", -1), 10) << "the win pays at once";
  Seconds(2.1);
  EXPECT_TRUE(hud.gameWinPanel->activeSelf());
}

TEST_F(UIManagerBombDisplayTest, StoppingDropsTheDefuseAndItsTick) {
  CommonInfo::bombsToDiffuse = 1;
  hud.ui->StartBombDiffuseTimer(5);
  Seconds(2.5);
  hud.ui->StopBombTimer();
  EXPECT_FALSE(panel->activeSelf());
  // Five seconds outlast the 2.5 s that were left, so a countdown still running behind the hidden
  // panel would show up here.
  EXPECT_EQ(TicksDuring(5), 0);
  EXPECT_TRUE(bomb->activeSelf());
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
  // A new attempt has the full time again.
  hud.ui->StartBombDiffuseTimer(5);
  Frames(1);
  EXPECT_EQ(seconds->text, "05s");
  hud.ui->StopBombTimer();
  hud.ui->StopBombTimer();  // twice is harmless
}

TEST_F(UIManagerBombDisplayTest, ADefuseOfNoTimeEndsAtOnceWithoutTicking) {
  CommonInfo::bombsToDiffuse = 2;
  hud.ui->StartBombDiffuseTimer(0);
  // No frame has run since the start, so the bomb is removed within the call itself.
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
  EXPECT_EQ(TicksDuring(3), 0);
}

TEST_F(UIManagerBombDisplayTest, TheDefuseStandsStillWhileTimeIsStopped) {
  CommonInfo::bombsToDiffuse = 1;
  hud.ui->StartBombDiffuseTimer(2);
  Seconds(1);
  engine.clock().SetTimeScale(0);
  // Frames go on but game time does not: about 1 of the 2 s stays left, and the 1.1 s after the
  // restart finish it.
  EXPECT_EQ(TicksDuring(5), 0);
  EXPECT_TRUE(bomb->activeSelf());
  engine.clock().SetTimeScale(1);
  Seconds(1.1);
  EXPECT_FALSE(bomb->activeSelf());
}

TEST_F(UIManagerBombDisplayTest, SecondsAreRoundedUpToTwoDigits) {
  struct Case {
    float left;
    const char* shown;
  };
  // Two digits are a minimum width, so 120 keeps all three. Just below zero, -0.01 rounds up to 0
  // and shows no minus sign.
  for (Case c : {Case{9.2f, "10s"}, Case{4.5f, "05s"}, Case{0.3f, "01s"}, Case{-0.01f, "00s"},
                 Case{120, "120s"}}) {
    hud.ui->currentTimer = c.left;
    hud.ui->UpdateBombInfo(10);
    EXPECT_EQ(seconds->text, c.shown) << c.left;
  }
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f) << "120 of 10 is clamped to full";
}

TEST_F(UIManagerBombDisplayTest, TimerLevelTextShowsItsArgumentUnchanged) {
  for (const char* v : {"1:0", "", "0:59"}) {
    hud.ui->TimerLevelText(v);
    EXPECT_EQ(hud.timerText->text, v);
  }
}

}  // namespace
}  // namespace gw
