// Sharing the challenge message and the cross-promotion tile of the main menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/menus/MainMenuManager.h"
#include "tests/game/menus/MenuSceneFixture.h"
#include "tests/packages/android/RecordingAndroidBridge.h"

namespace gw {
namespace {

using Bridge = test::RecordingAndroidBridge;

// Since std::get_if gives null for another alternative, a wrong argument type shows up as a
// readable mismatch in the failed expectation. std::get would throw std::bad_variant_access
// instead.
std::string TextOf(const AndroidValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text ? *text : "<not a text>";
}

// No Android is set up at first: a test calls OnAPhone, or SetAndroid itself, before ShareText if
// calls are to reach the recording bridge.
class MainMenuSharingTest : public ::testing::Test, public test::MenuSceneFixture {
 protected:
  // A run on a phone: the intent goes to Android.
  void OnAPhone() {
    // Both settings are needed. A bridge during a development run, or an installed build without a
    // bridge, is expected to hand nothing over.
    platform.SetDevelopmentRun(false);
    platform.SetAndroid(&bridge);
  }
  // One share constructs a single Java object, the intent, so the number of "new" calls is the
  // number of shares that went through.
  size_t IntentsHandedOver() const { return bridge.Calls("new").size(); }

  Bridge bridge;
};

TEST_F(MainMenuSharingTest, ThePhoneGetsAPlainTextIntentWithTheStoreLinkInAChooser) {
  OnAPhone();
  OpenMenu();
  rig.menu->ShareText();

  std::vector<Bridge::Call> made = bridge.Calls("new");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].className, "android.content.Intent");
  EXPECT_TRUE(made[0].args.empty()) << "the constructor without arguments";
  AndroidObject intent = std::get<AndroidObject>(made[0].result);

  // Filtered by the intent's handle and kept in call order, so the indices below also pin the
  // sequence: action, type, subject, text.
  std::vector<Bridge::Call> onIntent = bridge.Calls("call", intent);
  ASSERT_EQ(onIntent.size(), 4u);
  EXPECT_EQ(onIntent[0].member, "setAction");
  EXPECT_EQ(TextOf(onIntent[0].args.at(0)), "android.intent.action.SEND");
  EXPECT_EQ(onIntent[1].member, "setType");
  EXPECT_EQ(TextOf(onIntent[1].args.at(0)), "text/plain");
  EXPECT_EQ(onIntent[2].member, "putExtra");
  EXPECT_EQ(TextOf(onIntent[2].args.at(0)), "android.intent.extra.SUBJECT");
  EXPECT_EQ(TextOf(onIntent[2].args.at(1)), "I challenge you to beat my high score in Gravewick.");
  EXPECT_EQ(onIntent[3].member, "putExtra");
  EXPECT_EQ(TextOf(onIntent[3].args.at(0)), "android.intent.extra.TEXT");
  EXPECT_EQ(TextOf(onIntent[3].args.at(1)),
            "I challenge you to beat my high score in Gravewick. Get the Shooting Game app from "
            "the link below. \nCheers\n\nhttps://store.example.com/gravewick");

  std::vector<Bridge::Call> statics = bridge.Calls("static");
  ASSERT_EQ(statics.size(), 1u);
  EXPECT_EQ(statics[0].className, "android.content.Intent");
  EXPECT_EQ(statics[0].member, "createChooser");
  ASSERT_EQ(statics[0].args.size(), 2u);
  // The handles are followed from step to step: the constructed intent must be the one wrapped by
  // createChooser, and the chooser it returns must be the one given to startActivity.
  EXPECT_EQ(std::get<AndroidObject>(statics[0].args[0]), intent);
  EXPECT_EQ(TextOf(statics[0].args[1]), "Share your high score");
  AndroidObject chooser = std::get<AndroidObject>(statics[0].result);

  std::vector<Bridge::Call> onActivity = bridge.Calls("call", bridge.activity);
  ASSERT_EQ(onActivity.size(), 1u);
  EXPECT_EQ(onActivity[0].member, "startActivity");
  EXPECT_EQ(std::get<AndroidObject>(onActivity[0].args.at(0)), chooser);
  // No frame runs between ShareText and this check, so the handles must be released within the
  // call itself and not by a later step.
  EXPECT_EQ(bridge.LiveObjects(), 0u) << "every handle is given back";
}

TEST_F(MainMenuSharingTest, ADevelopmentRunOrAMachineWithoutAndroidHandsNothingOver) {
  // A development run with a bridge at hand.
  platform.SetAndroid(&bridge);
  OpenMenu();
  rig.menu->ShareText();
  // The flag goes up even when nothing is handed over. With no share sheet to take the focus, it
  // has to fall again by itself within two frames, or sharing would stay blocked.
  EXPECT_TRUE(rig.menu->isProcessing);
  Frames(2);
  EXPECT_FALSE(rig.menu->isProcessing) << "the game never lost the focus";
  EXPECT_TRUE(bridge.calls.empty());

  // An installed build on a machine without Android.
  platform.SetAndroid(nullptr);
  platform.SetDevelopmentRun(false);
  rig.menu->ShareText();
  Frames(2);
  EXPECT_FALSE(rig.menu->isProcessing);
}

TEST_F(MainMenuSharingTest, ASecondShareWhileOneIsInProgressIsIgnored) {
  OnAPhone();
  OpenMenu();
  rig.menu->ShareText();
  // Pressed again with no frame in between, so the flag must already be set when the first call
  // returns.
  rig.menu->ShareText();
  EXPECT_EQ(IntentsHandedOver(), 1u);
  // The share sheet takes the focus.
  engine.SetFocus(false);
  // The share lasts as long as the focus is away, not for a fixed time: a second later a further
  // press is still ignored.
  Seconds(1);
  rig.menu->ShareText();
  EXPECT_EQ(IntentsHandedOver(), 1u);
  EXPECT_TRUE(rig.menu->isProcessing);

  engine.SetFocus(true);
  Frames(1);
  EXPECT_FALSE(rig.menu->isProcessing);
  rig.menu->ShareText();
  EXPECT_EQ(IntentsHandedOver(), 2u);
}

TEST_F(MainMenuSharingTest, FocusFollowsTheApplicationFromTheStart) {
  // Set before the menu exists, so no focus change is reported to it; the menu has to read the
  // initial state when it starts.
  platform.SetFocused(false);
  OpenMenu();
  EXPECT_FALSE(rig.menu->isFocus);
  engine.SetFocus(true);
  EXPECT_TRUE(rig.menu->isFocus);
  engine.SetFocus(false);
  EXPECT_FALSE(rig.menu->isFocus);
}

TEST_F(MainMenuSharingTest, ThePromotionTileShowsEachEntryForTwoSecondsInTurn) {
  OpenMenu();
  const double start = engine.clock().time();
  // Steps to a time counted from the menu's start, not from the previous check, so the overshoot
  // of single frames does not add up over the four entries.
  auto at = [&](double seconds) {
    while (engine.clock().time() < start + seconds) Frames(1);
  };
  // Entries 0, 1, 2, 0 from 0 s, 2 s, 4 s and 6 s on; looked at just after and just before.
  const int expected[] = {0, 1, 2, 0};
  for (int step = 0; step < 4; ++step) {
    // For step 1 this looks at 2.05 s and 3.95 s and wants entry 1 both times; for step 3, at 6.05
    // s, the index has wrapped from 2 to 0.
    at(2 * step + 0.05);
    EXPECT_EQ(rig.menu->currentPromotionIndex, expected[step]) << "after " << 2 * step << " s";
    EXPECT_EQ(rig.promotionTile->sprite, Sprite("promo" + std::to_string(expected[step])));
    at(2 * step + 1.95);
    EXPECT_EQ(rig.menu->currentPromotionIndex, expected[step]) << "before " << 2 * step + 2 << " s";
  }
}

TEST_F(MainMenuSharingTest, PressingTheTileOpensTheEntryShownAtThatMoment) {
  OpenMenu();
  rig.menu->CrossPromotioButtonClick();
  Seconds(2.05);
  rig.menu->CrossPromotioButtonClick();
  EXPECT_EQ(platform.openedUrls(),
            (std::vector<std::string>{"https://one.example.com/", "https://two.example.com/"}));
}

TEST_F(MainMenuSharingTest, AnEntryThatIsNoWebAddressIsRefused) {
  OpenMenu([](MainMenuManager& m) { m.promotions = {{Sprite("bad"), "file:///etc/passwd"}}; });
  // Drops whatever opening the menu has logged, so the single line expected below can come from
  // the press alone.
  log.Clear();
  rig.menu->CrossPromotioButtonClick();
  EXPECT_TRUE(platform.openedUrls().empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
}

TEST_F(MainMenuSharingTest, OneEntryStaysOnTheTileWhileTheCycleRuns) {
  OpenMenu([](MainMenuManager& m) {
    m.promotions = {{Sprite("only"), "https://only.example.com/"}};
  });
  // With one entry the successor of index 0 is 0 again, so three periods of 2 s must change
  // neither index nor picture.
  for (int i = 0; i < 3; ++i) {
    Seconds(2);
    EXPECT_EQ(rig.menu->currentPromotionIndex, 0);
    EXPECT_EQ(rig.promotionTile->sprite, Sprite("only"));
  }
}

TEST_F(MainMenuSharingTest, WithoutEntriesTheTileKeepsItsPicture) {
  OpenMenu([](MainMenuManager& m) { m.promotions.clear(); });
  rig.promotionTile->SetSprite(Sprite("scene picture"));
  // Long enough to pass the switching times at 2 s and 4 s. Neither they nor the press may touch
  // an entry of the empty list.
  Seconds(4.1);
  rig.menu->CrossPromotioButtonClick();
  EXPECT_EQ(rig.menu->currentPromotionIndex, 0);
  EXPECT_EQ(rig.promotionTile->sprite, Sprite("scene picture"));
  EXPECT_TRUE(platform.openedUrls().empty());
}

}  // namespace
}  // namespace gw
