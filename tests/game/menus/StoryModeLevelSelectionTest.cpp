/*
 * Tests the story level selection, where a monster kind and a choice of going alone or with
 * companions pick one of four level lists. Each list has its own progress in the store, under
 * "Story" followed by the mode and the monster, and an absent key opens one level. Choosing a
 * monster returns to going alone, while changing companions keeps the monster, so the order of the
 * calls decides which list is shown. A press hands the choice over through CommonInfo and starts
 * the load, which takes effect in the next frame.
 */
#include "game/menus/StoryModeLevelSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/menus/MenuSceneFixture.h"

namespace gw {
namespace {

class StoryModeLevelSelectionTest : public ::testing::Test, public test::MenuSceneFixture {
 protected:
  // Has to match the sceneToLoad set in OpenScreen, so that the load started by a press finds its
  // scene.
  StoryModeLevelSelectionTest() { RegisterEmptyScene("Story"); }

  void OpenScreen(int32_t levels = 5) {
    Open([this, levels](test::SceneBuild& b) {
      // Made inactive, filled in, then woken by the load like a panel of a scene file.
      screen = b.With<StoryModeLevelSelection>("StoryPanel");
      GameObject* panel = &screen->gameObject();
      screen->loadingPanel = loadingPanel = b.Object("LoadingPanel", nullptr, false);
      screen->levelImage = levelImage = b.With<Image>("LevelImage", panel);
      // Two separate tints: these two colour levelImage by company, while the zombie and creature
      // colours further down go to modeImage.
      screen->singlePlayerModeColor = kAlone;
      screen->multiPlayerModeColor = kTeam;
      screen->numberOfLevels = levels;
      screen->sceneToLoad = "Story";
      screen->levelButton = TemplateRef{"TestMenuButton"};
      content = b.Object("Levels", panel);
      screen->contentParent = &content->transform();
      screen->singleModeImage = singleImage = b.With<Image>("Single", panel);
      screen->multiplayerModeImage = teamImage = b.With<Image>("Team", panel);
      // The monster picks the pair and the company picks the image within it, so choosing
      // creatures changes the sprites of both company buttons at once.
      screen->singleModeSpriteZombie = Sprite("zombie-alone");
      screen->multiplayerModeSpriteZombie = Sprite("zombie-team");
      screen->singleModeSpriteCreture = Sprite("creture-alone");
      screen->multiplayerModeSpriteCreture = Sprite("creture-team");
      screen->modeImage = modeImage = b.With<Image>("ModeImage", panel);
      screen->zombieModeColor = kZombie;
      screen->cretureModeColor = kCreture;
      screen->zombieButtonImage = zombieButton = b.With<Image>("ZombieButton", panel);
      screen->cretureButtonImage = cretureButton = b.With<Image>("CretureButton", panel);
      // One pair of colours marks both choices, the monster buttons and the company buttons.
      screen->choiceSelectedColor = kChosen;
      screen->choiceNotSelectedColor = kNotChosen;
    });
  }

  bool Locked(size_t i) { return content->ChildAt(i)->Find("lock")->activeSelf(); }
  std::string Label(size_t i) {
    return content->ChildAt(i)->Find("Text")->GetComponent<Text>()->text;
  }
  void Press(size_t i) { content->ChildAt(i)->GetComponent<Button>()->Click(); }
  // Counts the buttons whose lock is off; an empty list gives 0.
  size_t Playable() {
    size_t n = 0;
    for (size_t i = 0; i < content->ChildCount(); ++i) n += !Locked(i);
    return n;
  }

  static constexpr Color kAlone{0.1f, 0.1f, 0.1f, 1}, kTeam{0.9f, 0.9f, 0.9f, 1};
  static constexpr Color kZombie{0, 1, 0, 1}, kCreture{1, 0, 1, 1};
  static constexpr Color kChosen{1, 0.8f, 0.2f, 1}, kNotChosen{0.5f, 0.5f, 0.5f, 1};
  // The colours of the zombie, creature, alone and companions buttons, in that order.
  std::vector<Color> Marks() {
    // Read it as two pairs, monster first and company second. In each pair exactly one entry
    // should be kChosen, and comparing the whole vector checks that the other was unmarked too.
    return {zombieButton->color, cretureButton->color, singleImage->color, teamImage->color};
  }

  StoryModeLevelSelection* screen = nullptr;
  GameObject* loadingPanel = nullptr;
  Image* levelImage = nullptr;
  Image* singleImage = nullptr;
  Image* teamImage = nullptr;
  Image* modeImage = nullptr;
  Image* zombieButton = nullptr;
  Image* cretureButton = nullptr;
  GameObject* content = nullptr;
};

TEST_F(StoryModeLevelSelectionTest, AFreshInstallationOpensOnZombiesAloneWithTheFirstLevel) {
  OpenScreen();
  // Stops here on a wrong count, since Label(0) needs a child to read.
  ASSERT_EQ(content->ChildCount(), 5u);
  EXPECT_EQ(Playable(), 1u);
  EXPECT_EQ(Label(0), "1");
  EXPECT_EQ(screen->mode, "singleMode");
  EXPECT_EQ(screen->monster, "zombie");
  EXPECT_EQ(modeImage->color, kZombie);
  EXPECT_EQ(levelImage->color, kAlone);
  EXPECT_EQ(singleImage->sprite, Sprite("zombie-alone"));
  EXPECT_EQ(teamImage->sprite, Sprite("zombie-team"));
}

TEST_F(StoryModeLevelSelectionTest, TheFirstLevelButtonHandsTheChoiceOverAndLoadsTheStory) {
  test::FakeAdManager* ads = AddAds();
  OpenScreen();
  // Set to the opposite of what is expected, so that the check below proves the press cleared it
  // when going alone.
  CommonInfo::canGoWithExtraPlayer = true;
  ads->Take();
  log.Clear();
  Press(0);
  // The two spaces before the index are part of the expected text.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Story singleMode  0"}));
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"HideMenuBanner", "ShowLoadingBanners"}));
  EXPECT_EQ(CommonInfo::levelToLoad, 0);
  // The number of the next level, counted from 1: index 0 is level 1, so this is 2.
  EXPECT_EQ(CommonInfo::levelToUnlock, 2);
  EXPECT_FALSE(CommonInfo::canGoWithExtraPlayer);
  EXPECT_EQ(CommonInfo::mode, "singleMode");
  EXPECT_EQ(CommonInfo::monster, "zombie");
  EXPECT_TRUE(loadingPanel->activeSelf());
  // The panel is checked above, before this frame replaces the scene it belongs to.
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "Story");
}

TEST_F(StoryModeLevelSelectionTest, CompanionsComeFromTheirOwnListAndComeAlong) {
  store.SetInt("StorymultiplayerModezombie", 3);
  OpenScreen();
  screen->MultiplayerModeButtonClick();
  EXPECT_EQ(levelImage->color, kTeam);
  EXPECT_EQ(Playable(), 3u);
  log.Clear();
  // Progress 3 opens the indexes 0 to 2, so this is the last open level. It loads index 2 and
  // names level 4 as the next to unlock.
  Press(2);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Story multiplayerMode  2"}));
  EXPECT_TRUE(CommonInfo::canGoWithExtraPlayer);
  EXPECT_EQ(CommonInfo::mode, "multiplayerMode");
  EXPECT_EQ(CommonInfo::levelToUnlock, 4);
}

TEST_F(StoryModeLevelSelectionTest, ChoosingCreaturesReturnsToAlone) {
  // The stored values tell the lists apart: 4 for zombies with companions and 2 for creatures
  // alone. The other two lists have nothing stored and open one level.
  store.SetInt("StorymultiplayerModezombie", 4);
  store.SetInt("StorysingleModecreture", 2);
  OpenScreen();
  screen->MultiplayerModeButtonClick();
  ASSERT_EQ(Playable(), 4u);
  // Called while companions are chosen, so that the return to going alone is a real change.
  screen->CretureModeButtonClick();
  EXPECT_EQ(screen->mode, "singleMode");
  EXPECT_EQ(screen->monster, "creture");
  EXPECT_EQ(levelImage->color, kAlone);
  EXPECT_EQ(modeImage->color, kCreture);
  EXPECT_EQ(singleImage->sprite, Sprite("creture-alone"));
  EXPECT_EQ(teamImage->sprite, Sprite("creture-team"));
  EXPECT_EQ(Playable(), 2u);
  // Changing companions keeps the monster kind.
  screen->MultiplayerModeButtonClick();
  EXPECT_EQ(screen->monster, "creture");
  // Creatures with companions have no stored progress. A 4 here would mean that the zombie list
  // was still being read.
  EXPECT_EQ(Playable(), 1u);
  // Again starts from companions, so the return to going alone is checked for this button as well.
  screen->ZombieModeButtonClick();
  EXPECT_EQ(screen->mode, "singleMode");
  EXPECT_EQ(screen->monster, "zombie");
  EXPECT_EQ(Playable(), 1u);
  EXPECT_EQ(singleImage->sprite, Sprite("zombie-alone"));
}

TEST_F(StoryModeLevelSelectionTest, TheChosenMonsterAndCompanyAreMarked) {
  OpenScreen();
  // Read before any click: the screen marks its starting choice by itself as it opens.
  EXPECT_EQ(Marks(), (std::vector<Color>{kChosen, kNotChosen, kChosen, kNotChosen}));
  screen->MultiplayerModeButtonClick();
  EXPECT_EQ(Marks(), (std::vector<Color>{kChosen, kNotChosen, kNotChosen, kChosen}));
  screen->CretureModeButtonClick();  // back to alone
  EXPECT_EQ(Marks(), (std::vector<Color>{kNotChosen, kChosen, kChosen, kNotChosen}));
  screen->ZombieModeButtonClick();
  EXPECT_EQ(Marks(), (std::vector<Color>{kChosen, kNotChosen, kChosen, kNotChosen}));
}

TEST_F(StoryModeLevelSelectionTest, StoredProgressOfTwoOpensTheFirstTwoLevels) {
  store.SetInt("StorysingleModezombie", 2);
  OpenScreen();
  EXPECT_EQ(Label(0), "1");
  EXPECT_EQ(Label(1), "2");
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_TRUE(Locked(i));
    EXPECT_EQ(Label(i), "?");
  }
  log.Clear();
  // Index 3 lies beyond the two open levels. The log is the evidence, because a press that works
  // writes a line there.
  Press(3);
  EXPECT_TRUE(log.Texts().empty()) << "a locked level does nothing";
}

TEST_F(StoryModeLevelSelectionTest, TheButtonsAreMadeAtCreationEvenBeforeTheFirstFrame) {
  // A selection made inactive and woken later builds its buttons as it wakes.
  Open([this](test::SceneBuild& b) {
    // The object is inactive before the component is added, so the fields below are filled while
    // it still sleeps. They must be set before it wakes, because waking reads them to make the
    // buttons.
    screen = b.Object("Hidden", nullptr, false)->AddComponent<StoryModeLevelSelection>();
    screen->numberOfLevels = 3;
    screen->sceneToLoad = "Story";
    screen->levelButton = TemplateRef{"TestMenuButton"};
    content = b.Object("Levels", &screen->gameObject());
    screen->contentParent = &content->transform();
  });
  EXPECT_EQ(content->ChildCount(), 0u);
  // No frame runs between this and the check, so the buttons must be made within the call itself.
  screen->gameObject().SetActive(true);
  EXPECT_EQ(content->ChildCount(), 3u) << "at once, not at the next frame";
}

TEST_F(StoryModeLevelSelectionTest, ProgressBeyondTheListOpensEveryLevelAndNoLevelsNoButtons) {
  store.SetInt("StorysingleModezombie", 99);
  OpenScreen();
  EXPECT_EQ(Playable(), 5u);
  // The stored 99 is still there, so this shows that the number of levels, not the progress,
  // decides how many buttons are made.
  OpenScreen(0);
  EXPECT_EQ(content->ChildCount(), 0u);
  // Only has to get through the empty list; nothing is checked afterwards.
  screen->CretureModeButtonClick();
}

}  // namespace
}  // namespace gw
