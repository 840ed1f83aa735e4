/*
 * Tests the quick match level selection by calling its mode methods and clicking its level
 * buttons. OpenScreen builds the screen in a new scene; the tests then read its mode, title,
 * colours and locks, and check what a press leaves in CommonInfo, the log and the ad manager.
 * Progress comes from the store under "QuickMatch" followed by the mode and the monster, so a test
 * writes it before opening the screen. A press only starts the scene load, and one frame must run
 * before the new scene is active.
 */
#include "game/menus/QuickMatchLevelSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/menus/MenuSceneFixture.h"

namespace gw {
namespace {

class QuickMatchLevelSelectionTest : public ::testing::Test, public test::MenuSceneFixture {
 protected:
  // The name is the one OpenScreen gives to sceneToLoad, so a press leads to a scene that exists.
  QuickMatchLevelSelectionTest() { RegisterEmptyScene("QuickMatch"); }

  // May be called several times in one test. Each call opens a new scene and points the members at
  // its objects, so pointers kept from an earlier call must not be used.
  void OpenScreen(bool creatures = false, int32_t levels = 6) {
    Open([this, creatures, levels](test::SceneBuild& b) {
      screen = b.With<QuickMatchLevelSelection>("QuickMatchPanel");
      // The widgets below hang from the screen's own object, so screen has to be assigned first.
      // The loading panel is made apart from it.
      GameObject* panel = &screen->gameObject();
      screen->isCretureMode = creatures;
      screen->loadingPanel = loadingPanel = b.Object("LoadingPanel", nullptr, false);
      screen->levelTitle = title = b.With<Text>("Title", panel);
      screen->singleModeImage = images[0] = b.With<Image>("Normal", panel);
      screen->bombModeImage = images[1] = b.With<Image>("Bomb", panel);
      screen->timerModeImage = images[2] = b.With<Image>("Timer", panel);
      // Six different names, so that a sprite given to the wrong variant or the wrong company
      // shows up in a comparison.
      screen->singleModeSprite = Sprite("alone-normal");
      screen->singleModeBombSprite = Sprite("alone-bomb");
      screen->singleModeTimerSprite = Sprite("alone-timer");
      screen->mulitplayerModeSprite = Sprite("team-normal");
      screen->multiplayerModeBombSprite = Sprite("team-bomb");
      screen->muliplayerModeTimerSprite = Sprite("team-timer");
      screen->missionPanel = missionPanel = b.With<Image>("MissionPanel", panel);
      screen->normalModeColor = kNormal;
      screen->bombModeColor = kBomb;
      screen->timerModeColor = kTimer;
      // Passed on unchanged, including zero and negative counts, which NoLevelsMeansNoButtons
      // relies on.
      screen->numberOfLevels = levels;
      screen->sceneToLoad = "QuickMatch";
      // The helpers below depend on this template: they look for its "lock" and "Text" children
      // and for a Button on its root.
      screen->levelButton = TemplateRef{"TestMenuButton"};
      content = b.Object("Levels", panel);
      screen->contentTransform = &content->transform();
    });
  }

  GameObject* LevelButton(size_t i) { return content->ChildAt(i); }
  // Tells only whether the lock is shown. Whether a press has an effect is a separate matter,
  // which tests check by clicking.
  bool Locked(size_t i) { return LevelButton(i)->Find("lock")->activeSelf(); }
  std::string Label(size_t i) { return LevelButton(i)->Find("Text")->GetComponent<Text>()->text; }
  void Press(size_t i) { LevelButton(i)->GetComponent<Button>()->Click(); }
  // How many levels of the current list can be started.
  size_t Playable() {
    size_t n = 0;
    // Each open level adds 1 and each locked one 0. With six buttons and progress 3 the locks at
    // 3, 4 and 5 are on and the result is 3. The sum does not tell which levels are open.
    for (size_t i = 0; i < content->ChildCount(); ++i) n += !Locked(i);
    return n;
  }

  static constexpr Color kNormal{0, 1, 0, 1}, kBomb{1, 0, 0, 1}, kTimer{0, 0, 1, 1};

  QuickMatchLevelSelection* screen = nullptr;
  GameObject* loadingPanel = nullptr;
  Text* title = nullptr;
  // In the order normal, bomb, timer; the tests index it by these positions.
  Image* images[3] = {};
  Image* missionPanel = nullptr;
  GameObject* content = nullptr;
};

TEST_F(QuickMatchLevelSelectionTest, AFreshInstallationOffersOnlyTheFirstLevel) {
  OpenScreen();
  // An ASSERT, because the loops below index the children and must not run on a shorter list.
  ASSERT_EQ(content->ChildCount(), 6u);
  // Names count from 0 while labels count from 1, so the button named "0" reads "1".
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(LevelButton(i)->name, std::to_string(i));
  EXPECT_FALSE(Locked(0));
  EXPECT_EQ(Label(0), "1");
  for (size_t i = 1; i < 6; ++i) {
    EXPECT_TRUE(Locked(i)) << i;
    EXPECT_EQ(Label(i), "?") << "a locked button keeps its text";
    // A locked level has no handler at all, rather than one that refuses the press.
    EXPECT_EQ(LevelButton(i)->GetComponent<Button>()->onClick.runtimeListenerCount(), 0u);
  }
  EXPECT_EQ(screen->mode, "singleNormalMode");
  EXPECT_EQ(screen->monster, "zombie");
  EXPECT_FALSE(screen->isMuliplayer);
  EXPECT_EQ(title->text, "Zombie Level");
}

TEST_F(QuickMatchLevelSelectionTest, TheFirstLevelButtonHandsTheChoiceOverAndLoadsTheScene) {
  test::FakeAdManager* ads = AddAds();
  OpenScreen();
  // A stale value, so that the 0 expected below can come only from the press.
  CommonInfo::levelToLoad = 9;
  // Opening the screen may already have made ad calls and log lines. Both records are emptied here
  // so that the checks see the press alone.
  ads->Take();
  log.Clear();
  Press(0);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"singleNormalMode 0"}));
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"HideMenuBanner", "ShowLoadingBanners"}));
  // levelToLoad is an index from 0, while levelToUnlock is the number, from 1, of the level after
  // it. Index 0 is level 1, so level 2 is next: index plus 2.
  EXPECT_EQ(CommonInfo::levelToLoad, 0);
  EXPECT_EQ(CommonInfo::levelToUnlock, 2);
  EXPECT_EQ(CommonInfo::mode, "singleNormalMode");
  EXPECT_EQ(CommonInfo::monster, "zombie");
  // Checked before the frame runs, while the old scene and its panel are still there.
  EXPECT_TRUE(loadingPanel->activeSelf());
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "QuickMatch");
}

TEST_F(QuickMatchLevelSelectionTest, ALockedButtonDoesNothing) {
  OpenScreen();
  log.Clear();
  Press(1);
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_FALSE(loadingPanel->activeSelf());
  // A load shows only after a frame, so without this line the check below would pass even if the
  // press had started one.
  Frames(1);
  EXPECT_NE(engine.activeScene().name(), "QuickMatch");
}

// One row of the table below: how to set up the screen, which method to call and what must show.
// The variant is a plain function pointer, so its lambdas cannot capture anything.
struct VariantCase {
  bool creatures;
  bool withCompanions;
  void (*variant)(QuickMatchLevelSelection&);
  const char* mode;
  const char* title;
  Color tint;
};

TEST_F(QuickMatchLevelSelectionTest, EachChoiceReadsAndHandsOverItsOwnList) {
  const Color normal = kNormal, bomb = kBomb, timer = kTimer;
  // Only the normal title depends on the monster; "Bomb Level" also appears in the creature row.
  // The mode strings are part of the store keys, so they must match the screen's spelling letter
  // for letter, as in "multiplerNormalMode" beside "multiplayerBombMode".
  const VariantCase cases[] = {
      {false, false, [](QuickMatchLevelSelection& s) { s.SingleMode(); }, "singleNormalMode",
       "Zombie Level", normal},
      {false, false, [](QuickMatchLevelSelection& s) { s.BombMode(); }, "singleBombMode",
       "Bomb Level", bomb},
      {false, false, [](QuickMatchLevelSelection& s) { s.TimerMode(); }, "singleTimerMode",
       "Timer Level", timer},
      {false, true, [](QuickMatchLevelSelection& s) { s.SingleMode(); }, "multiplerNormalMode",
       "Zombie Level", normal},
      {false, true, [](QuickMatchLevelSelection& s) { s.BombMode(); }, "multiplayerBombMode",
       "Bomb Level", bomb},
      {false, true, [](QuickMatchLevelSelection& s) { s.TimerMode(); }, "multiplayerTimerMode",
       "Timer Level", timer},
      {true, false, [](QuickMatchLevelSelection& s) { s.SingleMode(); }, "singleNormalMode",
       "Creture Level", normal},
      {true, true, [](QuickMatchLevelSelection& s) { s.BombMode(); }, "multiplayerBombMode",
       "Bomb Level", bomb},
  };
  // Raised before use, so the eight rows get 3 to 10. With twelve levels even the last row keeps
  // two locked, and the count is never cut off by the end of the list.
  int32_t progress = 2;
  for (const VariantCase& c : cases) {
    std::string monster = c.creatures ? "creture" : "zombie";
    SCOPED_TRACE(std::string(c.mode) + " " + monster);
    // Every list gets its own progress, so a wrong key shows as a wrong count.
    store.SetInt(std::string("QuickMatch") + c.mode + monster, ++progress);
    OpenScreen(c.creatures, 12);
    // Must come before the variant: changing companions returns to the normal variant and would
    // undo the choice.
    if (c.withCompanions) screen->MultiplayerButtonClick();
    c.variant(*screen);
    EXPECT_EQ(screen->mode, c.mode);
    EXPECT_EQ(title->text, c.title);
    EXPECT_EQ(missionPanel->color, c.tint);
    EXPECT_EQ(Playable(), static_cast<size_t>(progress));
    log.Clear();
    // Presses the last open level. With progress 3 that is button 2, so levelToLoad is 2 and
    // levelToUnlock is 4.
    Press(static_cast<size_t>(progress - 1));
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{std::string(c.mode) + " " + std::to_string(progress - 1)}));
    EXPECT_EQ(CommonInfo::mode, c.mode);
    EXPECT_EQ(CommonInfo::monster, monster);
    EXPECT_EQ(CommonInfo::levelToLoad, progress - 1);
    EXPECT_EQ(CommonInfo::levelToUnlock, progress + 1);
  }
}

TEST_F(QuickMatchLevelSelectionTest, StoredProgressOfThreeOpensTheFirstThreeLevels) {
  store.SetInt("QuickMatchsingleNormalModezombie", 3);
  OpenScreen();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(Locked(i));
    EXPECT_EQ(Label(i), std::to_string(i + 1));
  }
  for (size_t i = 3; i < 6; ++i) EXPECT_TRUE(Locked(i));
}

TEST_F(QuickMatchLevelSelectionTest, ChangingCompanionsReturnsToTheNormalVariant) {
  store.SetInt("QuickMatchmultiplerNormalModezombie", 4);
  OpenScreen();
  // Leaves the normal variant first; otherwise the return to it could not be seen.
  screen->TimerMode();
  ASSERT_EQ(screen->mode, "singleTimerMode");
  screen->MultiplayerButtonClick();
  EXPECT_EQ(screen->mode, "multiplerNormalMode");
  EXPECT_EQ(title->text, "Zombie Level");
  EXPECT_EQ(Playable(), 4u);
  EXPECT_EQ(images[0]->sprite, Sprite("team-normal"));
  EXPECT_EQ(images[1]->sprite, Sprite("team-bomb"));
  EXPECT_EQ(images[2]->sprite, Sprite("team-timer"));
  screen->SingleButtonClick();
  EXPECT_EQ(screen->mode, "singleNormalMode");
  // Nothing is stored for this list, so it falls back to one open level. That also tells it apart
  // from the 4 of the companions list.
  EXPECT_EQ(Playable(), 1u);
  EXPECT_EQ(images[0]->sprite, Sprite("alone-normal"));
  EXPECT_EQ(images[2]->sprite, Sprite("alone-timer"));
}

TEST_F(QuickMatchLevelSelectionTest, TheChosenCompanionOptionAndVariantShow) {
  constexpr Color kChosen{1, 0.8f, 0, 1}, kOther{0.5f, 0.5f, 0.5f, 1};
  Image* alone = nullptr;
  Image* together = nullptr;
  OpenScreen();
  // The other tests leave these two images unset, so the screen also has to work without them.
  // Here they are set after opening, and the next click applies the colours.
  screen->aloneButtonImage = alone = engine.CreateObject("Alone")->AddComponent<Image>();
  screen->withCompanionsButtonImage = together =
      engine.CreateObject("WithCompanions")->AddComponent<Image>();
  screen->choiceSelectedColor = kChosen;
  screen->choiceNotSelectedColor = kOther;
  screen->SingleButtonClick();
  EXPECT_EQ(alone->color, kChosen);
  EXPECT_EQ(together->color, kOther);
  // The chosen variant is drawn in white, which leaves its sprite untinted, and not in kChosen.
  // That colour marks only the companion buttons.
  EXPECT_EQ(images[0]->color, Color::White()) << "clear the level, chosen";
  EXPECT_EQ(images[1]->color, kOther);
  screen->MultiplayerButtonClick();
  screen->BombMode();
  EXPECT_EQ(alone->color, kOther);
  EXPECT_EQ(together->color, kChosen);
  EXPECT_EQ(images[0]->color, kOther);
  EXPECT_EQ(images[1]->color, Color::White());
  EXPECT_EQ(images[2]->color, kOther);
}

TEST_F(QuickMatchLevelSelectionTest, ALaterLevelUnlocksTheOneAfterIt) {
  store.SetInt("QuickMatchsingleNormalModezombie", 5);
  OpenScreen();
  // Index 4 is the fifth level and the last one that progress 5 opens, so the next to unlock is
  // number 6.
  Press(4);
  EXPECT_EQ(CommonInfo::levelToLoad, 4);
  EXPECT_EQ(CommonInfo::levelToUnlock, 6);
}

TEST_F(QuickMatchLevelSelectionTest, ProgressBeyondTheListOpensEveryLevel) {
  store.SetInt("QuickMatchsingleNormalModezombie", 50);
  OpenScreen();
  EXPECT_EQ(Playable(), 6u);
}

TEST_F(QuickMatchLevelSelectionTest, RefreshingNeverStacksPressHandlers) {
  OpenScreen();
  // Twelve refreshes, ending on the list the screen opened with. A refresh that added a handler
  // without dropping the old one would leave more than one here, and a single press would then log
  // several lines.
  for (int i = 0; i < 3; ++i) {
    screen->BombMode();
    screen->SingleMode();
    screen->MultiplayerButtonClick();
    screen->SingleButtonClick();
  }
  EXPECT_EQ(LevelButton(0)->GetComponent<Button>()->onClick.runtimeListenerCount(), 1u);
  log.Clear();
  Press(0);
  EXPECT_EQ(log.Texts().size(), 1u);
}

TEST_F(QuickMatchLevelSelectionTest, NoLevelsMeansNoButtons) {
  for (int32_t levels : {0, -3}) {
    OpenScreen(false, levels);
    EXPECT_EQ(content->ChildCount(), 0u);
    // No check follows these calls: they only have to get through an empty list. The next pass of
    // the loop opens a new screen with the negative count.
    screen->BombMode();
    screen->MultiplayerButtonClick();
  }
}

TEST_F(QuickMatchLevelSelectionTest, AnInactiveScreenBuildsItsButtonsWhenFirstShown) {
  // Built before its first frame: a screen that starts hidden has no buttons yet.
  Open([this](test::SceneBuild& b) {
    // Only the fields needed for making buttons are filled; the title, the images and the loading
    // panel stay unset.
    screen = b.With<QuickMatchLevelSelection>("Hidden");
    screen->gameObject().SetActive(false);
    screen->numberOfLevels = 2;
    screen->sceneToLoad = "QuickMatch";
    screen->levelButton = TemplateRef{"TestMenuButton"};
    content = b.Object("Levels", &screen->gameObject());
    screen->contentTransform = &content->transform();
  });
  EXPECT_EQ(content->ChildCount(), 0u);
  screen->gameObject().SetActive(true);
  // The count is read after one frame, so this test does not say whether the buttons exist at the
  // moment of activation.
  Frames(1);
  EXPECT_EQ(content->ChildCount(), 2u);
}

}  // namespace
}  // namespace gw
