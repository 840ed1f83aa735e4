// End-to-end: the rewarded buttons, banners and interstitial of the game's own scenes against the
// simulated ad network, driven through the console as a tester drives them: the game starts in
// the splash scene, whose ad manager stays for the whole run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

const std::string kShop = "Canvas/ShopPanel";
const std::string kQuickZombies = "Canvas/QuickMatchZombiePanel";

// Each step is a console command whose answer Value returns as JSON, so the tests see the game
// through its scenes, saved values and ad state.
class AdsEndToEndTest : public test::GameScenesFixture {
 protected:
  AdsEndToEndTest() : GameScenesFixture(5) {}

  // The splash scene, then the menu behind its loading panel; the network has answered.
  void StartTheGame() {
    Value("load Splash");
    Value("step 1");
    Value("wait 3");
    // Limited to 30 frames, so a menu that never loads ends in a failed check and not in an
    // endless loop.
    for (int frame = 0; frame < 30 && SceneName() != "MainMenu"; ++frame) Value("step 1");
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(SceneName(), "MainMenu");
    Value("wait 1.1");
    Settle();
  }
  // Waits for the network to come to rest and returns the ad state at that point, in the same form
  // as State.
  Json Settle() { return Value("ads settle"); }
  Json State() { return Value("ads state"); }
  int Coins() { return Pref("coins", 0); }
  // The kind arrives as a number: 1 is coins, 3 is grenades and 6 means nothing is pending.
  Json GameState() { return Value("static CommonInfo gameState"); }
  // Names come in the order the state lists them, and the tests compare whole vectors, so that
  // order matters.
  std::vector<std::string> VisibleBanners() {
    std::vector<std::string> visible;
    // Held in a local because items() only refers into it and the loop needs it alive.
    Json state = State();
    for (auto& [name, banner] : state["banners"].items())
      if (banner["visible"].get<bool>()) visible.push_back(name);
    return visible;
  }

  // A quick match of the first zombie level, started from the menu as a level button starts it.
  void PlayFirstLevel() {
    // Must be called from the main menu, so StartTheGame comes first.
    Click("Canvas/MainPanel/QuickMatchZombieButton");
    Value("step 1");
    Click(kQuickZombies + "/MissionPanel/Levels/0");
    Value("step 1");
    ASSERT_EQ(SceneName(), "QuickMatch");
    Settle();
  }
  void WinTheLevel() {
    KillAll("Level1/Zombies");
    // The win panel follows the last kill by about 2 seconds, so the wait goes just past that.
    // Settle then lets the interstitial of the win screen finish.
    Value("wait 2.1");
    ASSERT_TRUE(Active("Canvas/GameWinPanel"));
    Settle();
  }
};

TEST_F(AdsEndToEndTest, TheMenuVideosPayCoinsGrenadesAndMedkits) {
  StartTheGame();
  // The answer is dropped on purpose: reading the log here separates the start-up entries from
  // those the button press brings.
  Value("log");
  Click("Canvas/MainPanel/FreeCoinsButton");
  // Read before settling, while the video is still under way.
  EXPECT_EQ(GameState(), 1) << "pending until the video is over";
  Json state = Settle();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Text("Canvas/TopBar/CoinsText"), "1000");
  EXPECT_EQ(GameState(), 6);
  EXPECT_EQ(state["video"]["shown"]["rewardedVideo"], 1) << "the video-ad placement comes first";
  EXPECT_EQ(state["video"]["ready"]["rewardedVideo"], true) << "the service loaded the next one";
  Json log = Value("log");
  EXPECT_NE(log.dump().find("Give Reward"), std::string::npos);

  // A fresh installation holds 3 of each: the videos bring 5 more.
  Click("Canvas/MainPanel/FreeMedkitsButton");
  Settle();
  EXPECT_EQ(Pref("medkits"), 8);
  Click("Canvas/MainPanel/FreeGrenadesButton");
  Settle();
  EXPECT_EQ(Pref("grenadeCount"), 8);
  EXPECT_EQ(Coins(), 1000) << "each video granted only its own kind, once";
}

TEST_F(AdsEndToEndTest, TheSourcesAreTriedInOrderAndNothingReadyLeavesTheKindPending) {
  StartTheGame();
  // The three sources are taken away one after another, front of the line first, so each press
  // shows which source comes next.
  Value("ads fill video off");
  Json state = Settle();
  EXPECT_EQ(state["video"]["ready"]["rewardedVideo"], false);
  EXPECT_EQ(state["rewardedInterstitial"]["held"], true);
  EXPECT_EQ(state["rewarded"]["loaded"], true);

  Click("Canvas/MainPanel/FreeCoinsButton");
  state = Settle();
  EXPECT_EQ(state["rewardedInterstitial"]["shown"], 1) << "the held rewarded interstitial next";
  EXPECT_EQ(state["rewarded"]["shown"], 0);
  EXPECT_EQ(state["rewardedInterstitial"]["held"], true) << "a new one was loaded at once";
  EXPECT_EQ(Coins(), 1000);

  // Turning its fill off expires the held one: the rewarded ad is last in line.
  Value("ads fill rewardedInterstitial off");
  state = Settle();
  EXPECT_EQ(state["rewardedInterstitial"]["held"], false);
  Click("Canvas/MainPanel/FreeCoinsButton");
  state = Settle();
  EXPECT_EQ(state["rewarded"]["shown"], 1);
  EXPECT_EQ(state["rewarded"]["loaded"], true) << "reloaded after its close";
  EXPECT_EQ(Coins(), 2000);

  Value("ads fill rewarded off");
  state = Settle();
  EXPECT_EQ(state["rewarded"]["loaded"], false);
  Click("Canvas/MainPanel/FreeCoinsButton");
  state = Settle();
  EXPECT_EQ(state["showing"], nullptr);
  EXPECT_EQ(state["rewarded"]["shown"], 1) << "nothing was shown";
  EXPECT_EQ(GameState(), 1) << "the kind the button set stays pending";
  // Nothing can be shown, so this press changes only the pending kind, and the coins stay at the
  // 2000 from the two earlier grants.
  Click("Canvas/MainPanel/FreeGrenadesButton");
  EXPECT_EQ(GameState(), 3) << "the next button replaces it";
  EXPECT_EQ(Coins(), 2000);

  // With fill back, the next menu start reloads what is missing; the pending kind is granted.
  Value("ads fill rewarded on");
  Value("ads fill rewardedInterstitial on");
  // The ad manager from the splash scene is still alive; loading the menu again is what makes it
  // ask for the missing ads.
  Value("load MainMenu");
  Value("step 1");
  state = Settle();
  EXPECT_EQ(state["rewarded"]["loaded"], true);
  EXPECT_EQ(state["rewardedInterstitial"]["held"], true);
}

TEST_F(AdsEndToEndTest, ASkippedOrFailedVideoGrantsNothing) {
  StartTheGame();
  Value("ads outcome skipped");
  Click("Canvas/MainPanel/FreeCoinsButton");
  Settle();
  EXPECT_EQ(Coins(), 0);
  // A skipped video does not clear the pending kind, which stays at coins for the next press.
  EXPECT_EQ(GameState(), 1);

  Value("log");
  Value("ads outcome failed");
  Click("Canvas/MainPanel/FreeCoinsButton");
  Json state = Settle();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(GameState(), 1);
  // Counts videos started, not rewards: the skipped and the failed one make 2 while the coins are
  // still 0.
  EXPECT_EQ(state["video"]["shown"]["rewardedVideo"], 2);
  Json log = Value("log");
  // Matches the serialized entry, so the level and the text must belong to the same log record.
  EXPECT_NE(
      log.dump().find(R"({"level":"warning","text":"The ad did not finish due to an error."})"),
      std::string::npos)
      << log.dump();
  EXPECT_EQ(log.dump().find("Give Reward"), std::string::npos);

  // A skipped rewarded interstitial is spent: the next press still gets a video.
  Value("ads fill video off");
  // Ends the rewarded interstitial without its reward, as skipping does for a video.
  Value("ads outcome closed");
  Click("Canvas/MainPanel/FreeCoinsButton");
  state = Settle();
  EXPECT_EQ(state["rewardedInterstitial"]["shown"], 1);
  EXPECT_EQ(state["rewardedInterstitial"]["held"], true) << "a fresh one replaced the spent one";
  Value("ads outcome finished");
  Click("Canvas/MainPanel/FreeCoinsButton");
  state = Settle();
  EXPECT_EQ(state["rewardedInterstitial"]["shown"], 2);
  // Four presses in this test, and only the last one was watched to its end.
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(AdsEndToEndTest, AWeaponIsUnlockedByItsLastNeededVideo) {
  StartTheGame();
  Click("Canvas/MainPanel/ShopButton");
  Value("wait 0.2");
  Click(kShop + "/WeaponList/1");  // the revolver: two videos
  ASSERT_TRUE(Active(kShop + "/WatchAdButton"));
  EXPECT_EQ(Text(kShop + "/WatchAdButton/TimesText"), "2");
  Click(kShop + "/WatchAdButton");
  // The first of two videos lowers the counter from 2 to 1 and leaves the weapon locked; the
  // second sets the saved key.
  Settle();
  EXPECT_EQ(Text(kShop + "/WatchAdButton/TimesText"), "1");
  EXPECT_EQ(Pref("Revolver", 0), 0);
  Click(kShop + "/WatchAdButton");
  Settle();
  EXPECT_EQ(Pref("Revolver"), 1);
  // The saved key changes with the grant, but the panel is given a moment before its buttons are
  // checked.
  Value("wait 0.35");
  EXPECT_TRUE(Active(kShop + "/SelectButton"));
  EXPECT_FALSE(Active(kShop + "/WatchAdButton"));
  EXPECT_EQ(Coins(), 0);
}

TEST_F(AdsEndToEndTest, TheWinScreenShowsTheInterstitialAndItsVideoPaysTheRewardAgain) {
  StartTheGame();
  PlayFirstLevel();
  WinTheLevel();
  Json state = State();
  EXPECT_EQ(state["interstitial"]["shown"], 1);
  EXPECT_EQ(state["interstitial"]["loaded"], true) << "the next one loaded after the close";
  int won = Coins();
  int reward = Value("get Canvas UIManager levelReward").get<int>() +
               Value("get Canvas UIManager enemyKillReward").get<int>();
  // With a reward of 0, the comparisons before and after the claim would hold even if nothing were
  // paid.
  ASSERT_GT(reward, 0);
  EXPECT_EQ(won, reward);

  ASSERT_TRUE(Active("Canvas/GameWinPanel/ClaimButton"));
  Click("Canvas/GameWinPanel/ClaimButton");
  // Checked before settling, so the button cannot be pressed again while its video is still
  // running.
  EXPECT_FALSE(Active("Canvas/GameWinPanel/ClaimButton")) << "hidden at once";
  Settle();
  // The claim pays the full sum again, level reward and kill reward together, so the total is
  // twice the reward.
  EXPECT_EQ(Coins(), won + reward);
  EXPECT_EQ(GameState(), 6);
}

TEST_F(AdsEndToEndTest, ARevivedPlayerLeavesTheOfferHealed) {
  StartTheGame();
  PlayFirstLevel();
  Value("call Player PlayerController TakeDamage 95");
  Value("step 1");
  ASSERT_TRUE(Active("Canvas/RevivePanel"));
  EXPECT_EQ(Value("timescale"), 0.0);
  Click("Canvas/RevivePanel/ReviveButton");
  // Game time stands at scale 0 here, so the ad and its grant have to complete without it.
  Settle();
  EXPECT_FALSE(Active("Canvas/RevivePanel"));
  EXPECT_EQ(Value("timescale"), 1.0);
  EXPECT_GT(Value("get Player PlayerController health").get<float>(), 5.0f);
  EXPECT_EQ(GameState(), 6);
}

TEST_F(AdsEndToEndTest, TheBannersFollowTheScenesFromMenuToLevelPauseAndEndScreen) {
  // StartTheGame is not used because it runs on to the menu, and the hidden state has to be read
  // while still in the splash scene.
  Value("load Splash");
  Value("step 1");
  Json state = Settle();
  EXPECT_TRUE(VisibleBanners().empty()) << "every banner starts hidden";
  EXPECT_NE(Value("log").dump().find("Hiding Menu Banner"), std::string::npos);
  // A reference into state, so it shows the splash scene's banners only; later checks ask for a
  // new state.
  const Json& banners = state["banners"];
  // Compares the whole object, so a missing or additional key fails as well as a wrong value.
  EXPECT_EQ(banners["gameplayBanner"],
            Json::parse(R"({"exists":true,"visible":false,"width":250,"height":150,)"
                        R"("position":"bottom left"})"));
  EXPECT_EQ(banners["menuBanner2"]["position"], "top right");
  EXPECT_EQ(banners["loadingBanner1"]["width"], 300);
  EXPECT_EQ(banners["loadingBanner1"]["height"], 250);

  Value("wait 3");
  for (int frame = 0; frame < 30 && SceneName() != "MainMenu"; ++frame) Value("step 1");
  Settle();
  EXPECT_NE(Value("log").dump().find("Showing Menu Banner"), std::string::npos);
  EXPECT_EQ(VisibleBanners(), (std::vector<std::string>{"menuBanner1", "menuBanner2"}));
  EXPECT_EQ(State()["banners"]["menuBanner1"]["position"], "top left");
  EXPECT_EQ(State()["banners"]["menuBanner1"]["width"], 320);

  Click("Canvas/MainPanel/QuickMatchZombieButton");
  Value("step 1");
  // Read and dropped, so that the entry found after the click is not the one from the splash
  // scene.
  Value("log");
  Click(kQuickZombies + "/MissionPanel/Levels/0");
  EXPECT_NE(Value("log").dump().find("Hiding Menu Banner"), std::string::npos);
  // No frame has been stepped since the click, so the press itself swaps the menu banners for the
  // loading ones.
  EXPECT_EQ(VisibleBanners(), (std::vector<std::string>{"loadingBanner1", "loadingBanner2"}));
  Value("step 1");
  ASSERT_EQ(SceneName(), "QuickMatch");
  EXPECT_TRUE(VisibleBanners().empty()) << "the level's start hides them";

  Click("Canvas/HUD/PauseButton");
  EXPECT_EQ(VisibleBanners(), (std::vector<std::string>{"gameplayBanner"}));
  Click("Canvas/PausedPanel/ResumeButton");
  EXPECT_TRUE(VisibleBanners().empty());

  WinTheLevel();
  // The end screen uses the same banner as the pause panel.
  EXPECT_EQ(VisibleBanners(), (std::vector<std::string>{"gameplayBanner"}));
  Click("Canvas/GameWinPanel/HomeButton");
  EXPECT_EQ(VisibleBanners(), (std::vector<std::string>{"loadingBanner1", "loadingBanner2"}));
  Value("step 1");
  ASSERT_EQ(SceneName(), "MainMenu");
  EXPECT_EQ(VisibleBanners(), (std::vector<std::string>{"menuBanner1", "menuBanner2"}));
}

// The refused lines cover missing arguments, unknown names, values out of range such as -1 and
// 4000, text in place of a number, and words too many. A refusal must carry an error text.
TEST_F(AdsEndToEndTest, TheAdVerbsRefuseWhatTheyCannotDo) {
  for (const char* line :
       {"ads", "ads fill", "ads fill poster on", "ads fill banner maybe", "ads latency video -1",
        "ads latency video 4000", "ads latency video soon", "ads outcome bored", "ads viewing",
        "ads viewing x", "ads settle now", "ads state all", "ads dance"}) {
    // Calls the console directly because the raw answer, with its ok and error fields, is what is
    // checked.
    Json answer = Json::parse(console.Execute(line));
    EXPECT_FALSE(answer["ok"].get<bool>()) << line;
    EXPECT_FALSE(answer["error"].get<std::string>().empty()) << line;
  }
  // Accepted settings answer with null, which tells them apart from verbs that return a state.
  EXPECT_EQ(Value("ads viewing 0.5"), nullptr);
  EXPECT_EQ(Value("ads latency rewardedInterstitial 2"), nullptr);
  EXPECT_EQ(Value("ads outcome closed"), nullptr);
  EXPECT_EQ(Value("ads fill banner off"), nullptr);
  // Without a manager the state still answers, with nothing held.
  Json state = State();
  EXPECT_EQ(state["banners"]["menuBanner1"]["exists"], false);
  EXPECT_EQ(state["showing"], nullptr);
}

}  // namespace
}  // namespace gw
