// End-to-end: the game's own scene files played through the console, as a tester or a script
// plays them: from the splash scene into the main menu, through the shop and the level
// selection into a quick match and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

// These are object paths in the scene files, so their spelling, "Creture" included, has to match
// the scenes exactly.
const std::string kQuickZombies = "Canvas/QuickMatchZombiePanel";
const std::string kQuickCretures = "Canvas/QuickMatchCreturePanel";
const std::string kShop = "Canvas/ShopPanel";

// Each test talks to the game through console commands: Value sends one and returns its answer as
// JSON. Game time moves on through the "step" and "wait" commands, so checks made right after a
// click see what the click itself did.
class MenuEndToEndTest : public test::GameScenesFixture {
 protected:
  MenuEndToEndTest() : GameScenesFixture(11) {}

  // The game as it starts: the splash scene, then the menu.
  void StartTheGame() {
    // A load takes effect with the following step, hence the step before the scene's name is
    // checked. The ASSERTs in these helpers leave the helper alone; the calling test goes on after
    // a failure.
    Value("load Splash");
    Value("step 1");
    ASSERT_EQ(SceneName(), "Splash");
    Value("wait 2.9");
    ASSERT_EQ(SceneName(), "Splash");
    // Goes frame by frame and stops at the first frame that reports the menu, so a caller can time
    // things from the menu's start. The change must come within 30 frames after the wait.
    for (int frame = 0; frame < 30 && SceneName() != "MainMenu"; ++frame) Value("step 1");
    ASSERT_EQ(SceneName(), "MainMenu");
  }
  // Straight into the menu, as a match's home button goes.
  void OpenTheMenu() {
    // The step and the wait below use up about 1.1 s of the menu's time. Tests that time the
    // first-launch panel have to add this to their own waits.
    Value("load MainMenu");
    Value("step 1");
    ASSERT_EQ(SceneName(), "MainMenu");
    Value("wait 1.1");  // behind the loading panel until then
  }

  // The level buttons of a selection screen that are unlocked, as the player sees them.
  int PlayableLevels(const std::string& panel) {
    int playable = 0;
    for (const Json& name : Value("children \"" + panel + "/MissionPanel/Levels\"")) {
      std::string button = panel + "/MissionPanel/Levels/" + name.get<std::string>();
      // Adds 1 for a button whose lock is hidden. With four levels and three visible locks the sum
      // is 1.
      playable += !Active(button + "/lock");
    }
    return playable;
  }
  void OpenQuickMatchScreen(const std::string& button, const std::string& panel) {
    Click("Canvas/MainPanel/" + button);
    Value("step 1");
    ASSERT_TRUE(Active(panel));
  }
  void LeaveScreen(const std::string& panel) { Click(panel + "/BackButton"); }
  // One frame with the key down and one with it up, so a following PressKey of the same key counts
  // as a new press.
  void PressKey(const std::string& key) {
    Value("key down " + key);
    Value("step 1");
    Value("key up " + key);
    Value("step 1");
  }

  void OpenShop() {
    Click("Canvas/MainPanel/ShopButton");
    Value("wait 0.2");
    ASSERT_TRUE(Active(kShop));
  }
  // The index counts within the category shown, not in the whole weapon table: button 0 of
  // Category1 is weapon 4.
  std::string WeaponButton(int i) { return kShop + "/WeaponList/" + std::to_string(i); }
};

TEST_F(MenuEndToEndTest, AFreshInstallationLandsInTheMenuWithTheDefaults) {
  StartTheGame();
  EXPECT_EQ(Text("Canvas/TopBar/CoinsText"), "0");
  EXPECT_EQ(Text("Canvas/TopBar/ProfileButton/NameText"), "No Name");
  EXPECT_EQ(Text("Canvas/ProfilePanel/KillsText"), "Total Kills : 0");
  EXPECT_EQ(Value("static CommonInfo currentWave"), 1);
  EXPECT_EQ(Value("static CommonInfo gameState"), 6);
  EXPECT_EQ(Value("timescale"), 1.0);
  EXPECT_EQ(Value("get Canvas/SettingsPanel/VolSlider Slider value"), 1.0);
  EXPECT_EQ(Value("get Canvas/SettingsPanel/SensitivitySlider Slider value"), 3.0);
  EXPECT_EQ(Value("get Canvas/SettingsPanel/AutoShootToggle Toggle isOn"), false);
  // Still visible because StartTheGame stopped at the menu's first frame; 1.9 s later it is gone.
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));

  // The profile panel opens by itself 2 s after the menu started, on the first launch only.
  Value("wait 1.9");
  // At 1.9 s the loading panel has gone and the profile is still closed. The next 0.2 s bring the
  // time to 2.1 s, past the 2 s mark.
  EXPECT_FALSE(Active("Canvas/LoadingPanel"));
  EXPECT_FALSE(Active("Canvas/ProfilePanel"));
  Value("wait 0.2");
  EXPECT_TRUE(Active("Canvas/ProfilePanel"));
  EXPECT_EQ(Pref("firstTime"), 1);
  Click("Canvas/ProfilePanel/BackButton");
  EXPECT_FALSE(Active("Canvas/ProfilePanel"));

  // Only the first level of every list is playable.
  OpenQuickMatchScreen("QuickMatchZombieButton", kQuickZombies);
  EXPECT_EQ(Text(kQuickZombies + "/Title"), "Zombie Level");
  EXPECT_EQ(Value("children \"" + kQuickZombies + "/MissionPanel/Levels\"").size(), 4u);
  EXPECT_EQ(PlayableLevels(kQuickZombies), 1);
  EXPECT_EQ(Text(kQuickZombies + "/MissionPanel/Levels/0/Text"), "1");
  // Each variant has its own list of unlocked levels, so the count is checked again after every
  // switch.
  for (const char* variant : {"BombButton", "TimerButton"}) {
    Click(kQuickZombies + "/" + variant);
    EXPECT_EQ(PlayableLevels(kQuickZombies), 1) << variant;
  }
  Click(kQuickZombies + "/MultiplayerButton");
  EXPECT_EQ(PlayableLevels(kQuickZombies), 1);
  LeaveScreen(kQuickZombies);
  OpenQuickMatchScreen("QuickMatchCretureButton", kQuickCretures);
  EXPECT_EQ(Text(kQuickCretures + "/Title"), "Creture Level");
  EXPECT_EQ(PlayableLevels(kQuickCretures), 1);
  LeaveScreen(kQuickCretures);
  OpenQuickMatchScreen("StoryButton", "Canvas/StoryPanel");
  // Counted here because the story levels lie under LevelImage, while PlayableLevels looks under
  // MissionPanel.
  int storyPlayable = 0;
  for (const Json& name : Value("children Canvas/StoryPanel/LevelImage/Levels"))
    storyPlayable +=
        !Active("Canvas/StoryPanel/LevelImage/Levels/" + name.get<std::string>() + "/lock");
  EXPECT_EQ(storyPlayable, 1);

  // The next start-up of the menu leaves the profile panel closed.
  OpenTheMenu();
  // With the 1.1 s spent in OpenTheMenu this is 3.1 s after the start, so a panel due at 2 s would
  // have opened. The stored firstTime keeps it closed.
  Value("wait 2");
  EXPECT_FALSE(Active("Canvas/ProfilePanel"));
}

// Our own texts are spelt right; the quoted strings of the game ("Creture Level") stay as they are.
TEST_F(MenuEndToEndTest, TheMenuSpellsItsOwnTextsRight) {
  OpenTheMenu();
  // The object's name keeps the scene's spelling because it is part of the path; the label is the
  // text that the player reads.
  EXPECT_EQ(Text("Canvas/MainPanel/QuickMatchCretureButton/Label"), "Quick Match: Creatures");
  OpenQuickMatchScreen("QuickMatchCretureButton", kQuickCretures);
  EXPECT_EQ(Text(kQuickCretures + "/Title"), "Creture Level");
}

// The weapons carry names of the game's own, and their unlock keys are formed from those names.
TEST_F(MenuEndToEndTest, TheShopSellsWeaponsUnderTheGamesOwnNames) {
  // Set before the menu opens and far above the 300 coins the revolver costs, so that the purchase
  // at the end does not fail for lack of coins.
  Value("pref set coins int 100000");
  OpenTheMenu();
  OpenShop();
  std::vector<std::string> names;
  for (int category = 0; category < 3; ++category) {
    Click(kShop + "/Categories/Category" + std::to_string(category));
    // The frame lets the list change over to the new category before its children are read;
    // otherwise buttons of the previous one could still be among them.
    Value("step 1");
    for (const Json& child : Value("children \"" + kShop + "/WeaponList\""))
      names.push_back(Text(kShop + "/WeaponList/" + child.get<std::string>() + "/Text"));
  }
  for (const char* designation : {"Desert Eagle", "AK47", "M4", "Famas"})
    EXPECT_EQ(std::count(names.begin(), names.end(), designation), 0) << designation;
  Click(kShop + "/Categories/Category1");
  Value("step 1");
  Click(WeaponButton(1));
  Click(kShop + "/BuyButton");
  // The key is taken from the button's own text, so the check holds whatever the weapon is called,
  // as long as shown name and stored key agree.
  EXPECT_EQ(Pref(Text(WeaponButton(1) + "/Text")), 1);
}

TEST_F(MenuEndToEndTest, BuyingAWeaponWithExactlyItsPriceLeavesNothing) {
  // The boundary case: a balance equal to the price is enough, and 300 - 300 leaves a stored 0.
  Value("pref set coins int 300");
  OpenTheMenu();
  OpenShop();
  EXPECT_TRUE(Active(WeaponButton(1) + "/lock"));
  Click(WeaponButton(1));  // the revolver, 300 coins
  EXPECT_TRUE(Active(kShop + "/BuyButton"));
  EXPECT_EQ(Text(kShop + "/PricePanel/PriceText"), "300");
  Click(kShop + "/BuyButton");
  // Coins and ownership are checked with no frame in between, so both must be stored by the click
  // itself. The lock and the buttons get 0.35 s to follow.
  EXPECT_EQ(Pref("coins"), 0);
  EXPECT_EQ(Pref("Revolver"), 1);
  EXPECT_EQ(Text("Canvas/TopBar/CoinsText"), "0");
  Value("wait 0.35");
  EXPECT_FALSE(Active(WeaponButton(1) + "/lock"));
  EXPECT_TRUE(Active(kShop + "/SelectButton"));
  EXPECT_FALSE(Active(kShop + "/BuyButton"));
}

TEST_F(MenuEndToEndTest, OneCoinLessThanThePriceBuysNothing) {
  // One below the price of 900, the largest balance that must still be refused.
  Value("pref set coins int 899");
  OpenTheMenu();
  OpenShop();
  Click(WeaponButton(2));  // the desert eagle, 900 coins
  Click(kShop + "/BuyButton");
  // Longer than the 0.35 s given to a successful purchase above, so a lock or button that changed
  // late would be noticed.
  Value("wait 0.5");
  EXPECT_EQ(Pref("coins"), 899);
  EXPECT_EQ(Pref("Desert Eagle"), -1);
  EXPECT_TRUE(Active(WeaponButton(2) + "/lock"));
  EXPECT_TRUE(Active(kShop + "/BuyButton"));
  EXPECT_EQ(Text(kShop + "/CoinsText"), "899");
}

TEST_F(MenuEndToEndTest, LeavingTheMenuRightAfterAPurchaseKeepsThePurchase) {
  Value("pref set coins int 300");
  OpenTheMenu();
  OpenShop();
  Click(WeaponButton(1));
  // The purchase rebuilds the weapon buttons; the old ones go with the menu before the frame
  // that would have removed them ends.
  Click(kShop + "/BuyButton");
  // Sent without a step after the purchase, so the old and the new weapon buttons are still there
  // together when the menu is torn down. Two steps then let the new menu come up and run a frame.
  Value("load MainMenu");
  Value("step 2");
  ASSERT_EQ(SceneName(), "MainMenu");
  // The purchase must have been stored at the click, since the menu that made it never got another
  // full frame.
  EXPECT_EQ(Pref("coins"), 0);
  EXPECT_EQ(Pref("Revolver"), 1);
}

TEST_F(MenuEndToEndTest, TheChosenWeaponIsTheOneTheNextQuickMatchStartsWith) {
  OpenTheMenu();
  OpenShop();
  Click(kShop + "/Categories/Category1");
  EXPECT_EQ(Text(WeaponButton(0) + "/Text"), "Talon");
  Click(WeaponButton(0));
  Click(kShop + "/SelectButton");
  // What is stored is the index in the whole weapon table, 4, although the button pressed is
  // number 0 of its category. The match below looks for the same 4 in the inventory and in the
  // gun's name.
  EXPECT_EQ(Pref("currentWeapon"), 4);
  Click(kShop + "/BackButton");
  EXPECT_FALSE(Active(kShop));

  OpenQuickMatchScreen("QuickMatchZombieButton", kQuickZombies);
  Click(kQuickZombies + "/MissionPanel/Levels/0");
  // The click brings up the loading panel at once, while the scene changes with the next step.
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  Value("step 1");
  ASSERT_EQ(SceneName(), "QuickMatch");
  Value("wait 0.5");
  EXPECT_EQ(Value("get Player WeaponInventory currentWeaponIndex"), 4);
  EXPECT_TRUE(Active("Player/Camera/Gun 4"));
}

TEST_F(MenuEndToEndTest, AWonQuickMatchUnlocksTheNextLevelOfItsOwnList) {
  OpenTheMenu();
  OpenQuickMatchScreen("QuickMatchCretureButton", kQuickCretures);
  // Companions and timer are two separate choices that combine into one mode name,
  // multiplayerTimerMode. Both are made before the level button, which starts the match.
  Click(kQuickCretures + "/MultiplayerButton");
  Click(kQuickCretures + "/TimerButton");
  EXPECT_EQ(Text(kQuickCretures + "/Title"), "Timer Level");
  Click(kQuickCretures + "/MissionPanel/Levels/0");
  EXPECT_EQ(Value("static CommonInfo mode"), "multiplayerTimerMode");
  EXPECT_EQ(Value("static CommonInfo monster"), "creture");
  // The level to unlock is the button's index plus 2: button 0 is level 1 and opens level 2,
  // button 1 is level 2 and opens level 3.
  EXPECT_EQ(Value("static CommonInfo levelToUnlock"), 2);
  Value("step 1");
  ASSERT_EQ(SceneName(), "QuickMatch");
  EXPECT_TRUE(Active("Level1/Cretures"));
  EXPECT_TRUE(Active("Level1/Companion"));

  KillAll("Level1/Cretures");
  // The win panel is given 2.1 s to appear after the last kill.
  Value("wait 2.1");
  ASSERT_TRUE(Active("Canvas/GameWinPanel"));
  // The key is "QuickMatch" followed by mode and monster, here multiplayerTimerMode and creture.
  // Changing either part means another list, which the checks further down rely on. The value 2 is
  // the number of levels now playable.
  EXPECT_EQ(Pref("QuickMatchmultiplayerTimerModecreture"), 2);
  Click("Canvas/GameWinPanel/HomeButton");
  Value("step 1");
  ASSERT_EQ(SceneName(), "MainMenu");
  // The match must not leave its time scale behind: a menu at scale 0 would stand still.
  EXPECT_EQ(Value("timescale"), 1.0);
  // The menu was reached by the home button and not by OpenTheMenu, so the wait for the loading
  // panel to go is repeated here.
  Value("wait 1.1");

  // Of the combinations tried from here on, a single one shows two levels: creatures with
  // companions and timer. The same mode for zombies has a different key and stays at 1.
  OpenQuickMatchScreen("QuickMatchCretureButton", kQuickCretures);
  EXPECT_EQ(PlayableLevels(kQuickCretures), 1) << "alone, normal variant";
  Click(kQuickCretures + "/TimerButton");
  EXPECT_EQ(PlayableLevels(kQuickCretures), 1) << "alone, timer";
  Click(kQuickCretures + "/MultiplayerButton");
  Click(kQuickCretures + "/TimerButton");
  EXPECT_EQ(PlayableLevels(kQuickCretures), 2) << "with companions, timer";
  EXPECT_EQ(Text(kQuickCretures + "/MissionPanel/Levels/1/Text"), "2");
  LeaveScreen(kQuickCretures);
  OpenQuickMatchScreen("QuickMatchZombieButton", kQuickZombies);
  Click(kQuickZombies + "/MultiplayerButton");
  Click(kQuickZombies + "/TimerButton");
  EXPECT_EQ(PlayableLevels(kQuickZombies), 1) << "zombies keep their own list";

  // The second level starts from its button.
  LeaveScreen(kQuickZombies);
  OpenQuickMatchScreen("QuickMatchCretureButton", kQuickCretures);
  Click(kQuickCretures + "/MultiplayerButton");
  Click(kQuickCretures + "/TimerButton");
  Click(kQuickCretures + "/MissionPanel/Levels/1");
  Value("step 1");
  // Button 1 switches on the object Level2: buttons count from 0, the level objects from 1.
  EXPECT_TRUE(Active("Level2"));
  EXPECT_EQ(Value("static CommonInfo levelToUnlock"), 3);
}

TEST_F(MenuEndToEndTest, ASecondMenuInOneProcessKeepsTheWeaponTable) {
  OpenTheMenu();
  // CommonInfo is static and outlives the scene. A menu that appended its weapons without checking
  // would double the table on the second visit, say from 9 to 18.
  size_t weapons = Value("static CommonInfo weapons").size();
  EXPECT_GE(weapons, 9u);
  OpenTheMenu();
  EXPECT_EQ(Value("static CommonInfo weapons").size(), weapons);
}

TEST_F(MenuEndToEndTest, TheTeamModeButtonsStartTheTeamScene) {
  OpenTheMenu();
  Click("Canvas/MainPanel/TeamModesButton");
  // The monster is chosen first because the mode button already starts the scene; a choice made
  // after it would come too late.
  Click("Canvas/ModePanel/CretureButton");
  Click("Canvas/ModePanel/GunGameButton");
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  // Read before the step, so the click itself must have written the settings that the next scene
  // finds.
  EXPECT_EQ(Value("static CommonInfo gunGameTDM"), true);
  EXPECT_EQ(Value("static CommonInfo freeForAllTDM"), false);
  EXPECT_EQ(Value("static CommonInfo isCretureModeTDM"), true);
  EXPECT_EQ(Value("static CommonInfo enemiesToKillTDM"), 12);
  Value("step 1");
  EXPECT_EQ(SceneName(), "TDM");
}

TEST_F(MenuEndToEndTest, TheStoryScreenStartsTheStoryScene) {
  OpenTheMenu();
  Click("Canvas/MainPanel/StoryButton");
  Click("Canvas/StoryPanel/CretureButton");
  Click("Canvas/StoryPanel/MultiplayerButton");
  // The level button starts the scene, so monster and companions are chosen before it. Without the
  // timer the mode is plain multiplayerMode.
  Click("Canvas/StoryPanel/LevelImage/Levels/0");
  EXPECT_EQ(Value("static CommonInfo mode"), "multiplayerMode");
  EXPECT_EQ(Value("static CommonInfo monster"), "creture");
  EXPECT_EQ(Value("static CommonInfo canGoWithExtraPlayer"), true);
  Value("step 1");
  EXPECT_EQ(SceneName(), "Story");
}

TEST_F(MenuEndToEndTest, SettingsAndNameAreStoredFromTheControls) {
  OpenTheMenu();
  Click("Canvas/MainPanel/SettingsButton");
  // There is no button for saving: moving a control stores its value at once. Both 0.25 and 6 are
  // exact as binary floating point, so comparing for equality works.
  Value("slider Canvas/SettingsPanel/VolSlider 0.25");
  Value("slider Canvas/SettingsPanel/SensitivitySlider 6");
  Value("toggle Canvas/SettingsPanel/AutoShootToggle true");
  EXPECT_EQ(Value("pref get vol float"), 0.25);
  EXPECT_EQ(Value("pref get sensitivity float"), 6.0);
  EXPECT_EQ(Pref("autoShoot"), 1);
  Click("Canvas/SettingsPanel/BackButton");

  Click("Canvas/TopBar/ProfileButton");
  // The quotes keep the name with its space together as one argument of the console command.
  Value("type Canvas/ProfilePanel/NameField \"Grave Digger\"");
  Click("Canvas/ProfilePanel/NameButton");
  EXPECT_EQ(Value("pref get playerName text"), "Grave Digger");
  EXPECT_EQ(Text("Canvas/TopBar/ProfileButton/NameText"), "Grave Digger");
  // Pressing the name button also empties the field, which is why it no longer shows the name that
  // was just stored.
  EXPECT_EQ(Text("Canvas/ProfilePanel/NameField"), "");
  Click("Canvas/ProfilePanel/AvatarList/3");
  EXPECT_EQ(Pref("currentAvatar"), 3);
  EXPECT_EQ(Value("get Canvas/ProfilePanel/Avatar Image sprite"), "avatar-3");

  // A new menu has to take its controls from the stored values; until here they could have kept
  // what was set by hand.
  OpenTheMenu();
  EXPECT_EQ(Value("get Canvas/SettingsPanel/VolSlider Slider value"), 0.25);
  EXPECT_EQ(Value("get Canvas/SettingsPanel/AutoShootToggle Toggle isOn"), true);
  EXPECT_EQ(Value("get Canvas/TopBar/ProfileButton/Avatar Image sprite"), "avatar-3");
}

// On the first launch the profile opens 2 s after the menu; a player who has gone on to another
// screen by then does not get it over that screen, but at the next visit of the menu.
TEST_F(MenuEndToEndTest, TheFirstProfileOfferWaitsForAPlayerWhoMovedOn) {
  OpenTheMenu();
  Click("Canvas/MainPanel/TeamModesButton");
  // Added to the 1.1 s of OpenTheMenu this is 2.6 s, past the 2 s at which the panel would have
  // opened on the main panel.
  Value("wait 1.5");
  EXPECT_TRUE(Active("Canvas/ModePanel"));
  EXPECT_FALSE(Active("Canvas/ProfilePanel")) << "not over the team matches";
  // The flag may be stored only when the panel really opens. Set any earlier, it would make the
  // next visit skip the offer.
  EXPECT_EQ(Pref("firstTime"), -1) << "still to be offered";

  OpenTheMenu();
  // 1.1 s in OpenTheMenu and 1 s here make 2.1 s, just past the opening time.
  Value("wait 1");
  EXPECT_TRUE(Active("Canvas/ProfilePanel"));
  EXPECT_EQ(Pref("firstTime"), 1);
}

// Escape, and the controller's B, go back one step as the panel's back button does.
TEST_F(MenuEndToEndTest, EscapeOrTheControllersBackButtonLeavesEachPanelForTheMainMenu) {
  Value("pref set firstTime int 1");  // no profile panel opening over the others
  OpenTheMenu();
  struct Case {
    std::string opener, panel, key;
  };
  for (const Case& c : {Case{"ShopButton", kShop, "Escape"},
                        Case{"SettingsButton", "Canvas/SettingsPanel", "GamepadB"},
                        Case{"TeamModesButton", "Canvas/ModePanel", "Escape"},
                        Case{"QuickMatchZombieButton", kQuickZombies, "Escape"},
                        Case{"QuickMatchCretureButton", kQuickCretures, "GamepadB"},
                        Case{"StoryButton", "Canvas/StoryPanel", "Escape"}}) {
    // Each round needs the main panel back, since the next opener is a button on it; that is what
    // the previous key press must have restored.
    Click("Canvas/MainPanel/" + c.opener);
    Value("wait 0.5");
    ASSERT_TRUE(Active(c.panel)) << c.panel;
    PressKey(c.key);
    EXPECT_FALSE(Active(c.panel)) << c.panel << " " << c.key;
    EXPECT_TRUE(Active("Canvas/MainPanel")) << c.panel;
    PressKey(c.key);  // on the main menu the key does nothing more
    EXPECT_TRUE(Active("Canvas/MainPanel")) << c.panel;
  }
  Click("Canvas/MainPanel/ShopButton");
  Value("wait 0.5");
  PressKey("Escape");
  // Closing the shop by key has to undo what opening it changed beyond the panel: the manager's
  // flag and the switch from the main camera to the canvas camera.
  EXPECT_FALSE(Value("get MainMenu MainMenuManager isEnterWeaponPanel").get<bool>());
  EXPECT_FALSE(Active("CanvasCamera")) << "back in the normal light";
  EXPECT_TRUE(Active("Main Camera"));
}

TEST_F(MenuEndToEndTest, EscapeLeavesThePanelOnTopFirst) {
  Value("pref set firstTime int 1");
  OpenTheMenu();
  Click("Canvas/MainPanel/SettingsButton");
  Click("Canvas/TopBar/ProfileButton");  // the top bar's profile opens over the settings
  Value("step 1");
  ASSERT_TRUE(Active("Canvas/ProfilePanel"));
  ASSERT_TRUE(Active("Canvas/SettingsPanel"));
  // PressKey runs two frames, yet a single press must close one panel only, the profile that was
  // opened last.
  PressKey("Escape");
  EXPECT_FALSE(Active("Canvas/ProfilePanel"));
  EXPECT_TRUE(Active("Canvas/SettingsPanel")) << "one step back, not two";
  PressKey("Escape");
  EXPECT_FALSE(Active("Canvas/SettingsPanel"));
}

TEST_F(MenuEndToEndTest, HoldingQPaysCoinsEveryFrame) {
  OpenTheMenu();
  Value("key down Q");
  // Paid per frame and not per press: three frames with Q held give 3 x 1000 = 3000. The fourth
  // step runs with the key up and must add nothing.
  Value("step 3");
  Value("key up Q");
  Value("step 1");
  EXPECT_EQ(Pref("coins"), 3000);
  EXPECT_EQ(Text("Canvas/TopBar/CoinsText"), "3000");
}

}  // namespace
}  // namespace gw
