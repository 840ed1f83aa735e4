// The profile part of the main menu: avatar buttons, name, kills, the first-launch panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/MainMenuManager.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace gw {
namespace {

class MainMenuProfileTest : public ::testing::Test, public test::MenuSceneFixture {
 protected:
  GameObject* ProfilePanel() { return &rig.profilePanel->gameObject(); }
  Button& AvatarButton(size_t i) { return *rig.AvatarButtons().at(i)->GetComponent<Button>(); }
};

TEST_F(MainMenuProfileTest, OneAvatarButtonPerPictureNamedByItsIndex) {
  OpenMenu();
  std::vector<GameObject*> buttons = rig.AvatarButtons();
  ASSERT_EQ(buttons.size(), 4u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->name, std::to_string(i));
    EXPECT_TRUE(buttons[i]->activeSelf());
    EXPECT_EQ(buttons[i]->Find("icon")->GetComponent<Image>()->sprite,
              Sprite("avatar" + std::to_string(i)));
  }
}

TEST_F(MainMenuProfileTest, PressingAnAvatarStoresItsIndexAndShowsItEverywhere) {
  OpenMenu();
  AvatarButton(2).Click();
  EXPECT_EQ(store.GetInt("currentAvatar", -1), 2);
  for (Image* image : rig.avatarImages) EXPECT_EQ(image->sprite, Sprite("avatar2"));
  // The next menu shows the stored choice.
  OpenMenu();
  for (Image* image : rig.avatarImages) EXPECT_EQ(image->sprite, Sprite("avatar2"));
}

TEST_F(MainMenuProfileTest, AStoredAvatarWithoutAPictureLeavesTheImagesAsTheyAre) {
  store.SetInt("currentAvatar", 9);
  OpenMenu();
  for (Image* image : rig.avatarImages) EXPECT_TRUE(image->sprite.empty());
}

TEST_F(MainMenuProfileTest, TheNameButtonStoresTheTypedNameExactly) {
  OpenMenu();
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {"", "No Name"},                  // an empty field changes nothing
      {"Ada", "Ada"},  {"   ", "   "},  // no trimming
      {"", "   "},     {" Zed Q ", " Zed Q "},
  };
  for (const Case& c : cases) {
    rig.nameField->SetText(c.typed);
    rig.menu->ChangeNameButton();
    EXPECT_EQ(store.GetString("playerName", "No Name"), c.stored) << '"' << c.typed << '"';
    for (Text* text : rig.nameTexts) EXPECT_EQ(text->text, c.stored);
    EXPECT_EQ(rig.nameField->text(), "");
  }
}

TEST_F(MainMenuProfileTest, TheFirstLaunchOpensTheProfilePanelTwoSecondsLater) {
  OpenMenu();
  Seconds(1.95);
  EXPECT_FALSE(ProfilePanel()->activeSelf());
  EXPECT_EQ(store.GetInt("firstTime", -1), -1);
  Seconds(0.1);
  EXPECT_TRUE(ProfilePanel()->activeSelf());
  EXPECT_EQ(store.GetInt("firstTime", -1), 1);

  // Later start-ups leave it closed.
  OpenMenu();
  Seconds(3);
  EXPECT_FALSE(ProfilePanel()->activeSelf());
}

TEST_F(MainMenuProfileTest, AMenuLeftBeforeThePanelOpenedOpensItNextTime) {
  RegisterEmptyScene("Elsewhere");
  OpenMenu();
  Seconds(1);
  rig.menu->LoadLevel("Elsewhere");
  Frames(1);
  Seconds(2);
  EXPECT_FALSE(store.HasKey("firstTime"));
  OpenMenu();
  Seconds(2.05);
  EXPECT_TRUE(ProfilePanel()->activeSelf());
}

TEST_F(MainMenuProfileTest, TheBackButtonClosesTheFirstLaunchPanelAndKeepsItsSceneBinding) {
  OpenMenu();
  // A binding of the scene: the back button also shows another view.
  GameObject* other = engine.CreateObject("OtherView");
  other->AddComponent<UIView>();
  other->SetActive(false);
  rig.profileBack->onClick.bound.actions.push_back(BoundAction{other, "UIView", "Show", nullptr});
  Seconds(2.05);
  ASSERT_TRUE(ProfilePanel()->activeSelf());
  EXPECT_EQ(rig.profileBack->onClick.runtimeListenerCount(), 1u);

  rig.profileBack->Click();
  EXPECT_FALSE(ProfilePanel()->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(rig.profileBack->onClick.runtimeListenerCount(), 0u);
  EXPECT_EQ(rig.profileBack->onClick.bound.actions.size(), 1u);

  // Opened again by a profile button of the scene, the back button no longer closes it by
  // itself: that is the scene's own binding's job.
  rig.profilePanel->Show();
  other->SetActive(false);
  rig.profileBack->Click();
  EXPECT_TRUE(ProfilePanel()->activeSelf());
  EXPECT_TRUE(other->activeSelf());
}

}  // namespace
}  // namespace gw
