// End-to-end: the layout editor scene "Customize", reached from the main menu's settings, and
// the levels that show what it stored, driven through the console with the pointer and clicks.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

const std::string kMedkit = "Canvas/HUD/MedkitButton";

class LayoutEditorEndToEndTest : public test::GameScenesFixture {
 protected:
  LayoutEditorEndToEndTest() : GameScenesFixture(3) {}

  // Takes the player's way through the menu instead of loading Customize directly, so the buttons
  // and the loading panel are tested on the way. A failed ASSERT in a helper returns from the
  // helper alone; the calling test carries on.
  void OpenTheEditor() {
    Value("load MainMenu");
    Value("wait 1.1");
    Click("Canvas/MainPanel/SettingsButton");
    Value("step 1");
    Click("Canvas/SettingsPanel/CustomizeButton");
    // Checked before any step, because the panel has to be up while the load is still pending.
    EXPECT_TRUE(Active("Canvas/LoadingPanel"));
    Value("step 2");
    ASSERT_EQ(SceneName(), "Customize");
    EXPECT_FALSE(Active("Canvas/LoadingPanel"));
  }
  void Leave() {
    Click("Canvas/Tools/LeaveButton");
    EXPECT_TRUE(Active("Canvas/LoadingPanel"));
    Value("step 2");
    ASSERT_EQ(SceneName(), "MainMenu");
  }
  // The mode and monster are set before the load so that they are in place when the level opens.
  void PlayALevel() {
    Value("static-set CommonInfo mode singleNormalMode");
    Value("static-set CommonInfo monster zombie");
    Value("load QuickMatch");
    Value("step 1");
    ASSERT_EQ(SceneName(), "QuickMatch");
  }
  // The rect command gives a corner and a size: x 345 with width 110 puts the centre at 400.
  Json Centre(const std::string& path) {
    Json r = Value("rect \"" + path + "\"");
    return Json::array({r["x"].get<float>() + r["width"].get<float>() / 2,
                        r["y"].get<float>() + r["height"].get<float>() / 2});
  }
  Json Field(const std::string& path, const std::string& component, const std::string& field) {
    return Value("get \"" + path + "\" " + component + " " + field);
  }
  // The step between down and up gives the game a frame in which the key is held, and the last one
  // a frame to act on the release.
  void Tap(const std::string& key) {
    Value("key down " + key);
    Value("step 1");
    Value("key up " + key);
    Value("step 1");
  }
  // Grabs the control by its centre, so the point it is dragged to is where the centre comes to
  // rest.
  void DragTo(const std::string& path, float x, float y) {
    Json from = Centre(path);
    Value("pointer down " + from[0].dump() + " " + from[1].dump());
    Value("pointer move " + std::to_string(x) + " " + std::to_string(y));
    Value("step 1");
    Value("pointer up " + std::to_string(x) + " " + std::to_string(y));
    Value("step 1");
  }
};

TEST_F(LayoutEditorEndToEndTest, TheEditorHoldsACopyOfEveryAdjustableControlOfTheLevel) {
  PlayALevel();
  std::map<std::string, Json> level;
  for (const Json& path : Value("objects UISet")) {
    std::string p = path.get<std::string>();
    level[p] = {Field(p, "UISet", "defaultSize"), Field(p, "UISet", "defaultPos"),
                Field(p, "RectTransform", "anchorMin"), Field(p, "RectTransform", "sizeDelta"),
                Field(p, "RectTransform", "anchoredPosition")};
  }
  // Guards the comparison at the end, which two empty maps would pass.
  EXPECT_EQ(level.size(), 5u);
  OpenTheEditor();
  std::map<std::string, Json> editor;
  for (const Json& path : Value("objects UIDrag")) {
    std::string p = path.get<std::string>();
    editor[p] = {Field(p, "UIDrag", "defaultSize"), Field(p, "UIDrag", "defaultPos"),
                 Field(p, "RectTransform", "anchorMin"), Field(p, "RectTransform", "sizeDelta"),
                 Field(p, "RectTransform", "anchoredPosition")};
  }
  // Both maps are keyed by object path, so the order in which the console lists the objects does
  // not matter.
  EXPECT_EQ(editor, level) << "same names, defaults, anchors and never-saved layout";
}

TEST_F(LayoutEditorEndToEndTest, ALayoutSavedInTheEditorIsAppliedInTheLevel) {
  OpenTheEditor();
  DragTo(kMedkit, 400, 300);
  EXPECT_EQ(Centre(kMedkit), Json::array({400, 300}));
  EXPECT_EQ(Value("get Canvas UICustomizer iDrag"), kMedkit);
  Value("slider Canvas/Tools/SizeSlider 1.5");
  Value("slider Canvas/Tools/TransSlider 0.5");
  Value("step 1");
  Click("Canvas/Tools/SaveButton");
  EXPECT_EQ(Text("Canvas/DonePanel/MsgText"), "Done!");
  EXPECT_TRUE(Active("Canvas/DonePanel"));
  // Longer than the half second for which the message stays up.
  Value("wait 0.6");
  EXPECT_FALSE(Active("Canvas/DonePanel"));
  Leave();

  PlayALevel();
  EXPECT_EQ(Centre(kMedkit), Json::array({400, 300}));
  // The designer's 110 times the slider's 1.5.
  EXPECT_EQ(Field(kMedkit, "RectTransform", "sizeDelta"), Json::array({165, 165}));
  EXPECT_EQ(Field(kMedkit, "CanvasGroup", "alpha"), 0.5);
  // The pause button was saved along with the rest, at the place it already had.
  EXPECT_EQ(Field("Canvas/HUD/PauseButton", "RectTransform", "anchoredPosition"),
            Json::array({-60, -60}));
}

TEST_F(LayoutEditorEndToEndTest, ResetThenLeavingKeepsTheStoredLayout) {
  // Just x and the size are stored; y stays at the scene's 300, as the first check shows.
  Value("pref set MedkitButtonx float 500");
  Value("pref set MedkitButtonSize float 1.5");
  OpenTheEditor();
  EXPECT_EQ(Field(kMedkit, "RectTransform", "anchoredPosition"), Json::array({500, 300}));
  Click("Canvas/Tools/ResetButton");
  EXPECT_EQ(Text("Canvas/DonePanel/MsgText"), "Reset UI!");
  EXPECT_EQ(Field(kMedkit, "RectTransform", "anchoredPosition"), Json::array({120, 300}));
  EXPECT_EQ(Field(kMedkit, "RectTransform", "sizeDelta"), Json::array({110, 110}));
  Leave();
  PlayALevel();
  // The reset changed the screen and nothing was saved, so the level still reads 500 and 110 x
  // 1.5.
  EXPECT_EQ(Field(kMedkit, "RectTransform", "anchoredPosition"), Json::array({500, 300}));
  EXPECT_EQ(Field(kMedkit, "RectTransform", "sizeDelta"), Json::array({165, 165}));
}

TEST_F(LayoutEditorEndToEndTest, AnAppliedPresetIsStoredBySaveAndShownInTheLevel) {
  OpenTheEditor();
  Json designer = Centre(kMedkit);
  Click("Canvas/Tools/LeftHandedButton");
  EXPECT_EQ(Text("Canvas/DonePanel/MsgText"), "Left-handed UI!");
  EXPECT_EQ(Pref("MedkitButtonx"), -1) << "stored only by a save";
  Click("Canvas/Tools/SaveButton");
  Leave();
  PlayALevel();
  Json mirrored = Centre(kMedkit);
  // The mirror runs about the middle of the 1280 wide screen: a centre 120 from the left would go
  // to 1160, at the same height.
  EXPECT_FLOAT_EQ(mirrored[0].get<float>(), 1280 - designer[0].get<float>());
  EXPECT_FLOAT_EQ(mirrored[1].get<float>(), designer[1].get<float>());
}

TEST_F(LayoutEditorEndToEndTest, TheControllerPicksAControlUpMovesItAndPutsItDown) {
  OpenTheEditor();
  Value("step 1");
  Tap("DownArrow");  // shows the focus, on the top-most control
  ASSERT_EQ(Value("get Canvas UICustomizer iDrag"), nullptr);
  Tap("GamepadA");
  EXPECT_EQ(Value("get Canvas UICustomizer iDrag"), "Canvas/HUD/PauseButton");
  Json before = Centre("Canvas/HUD/PauseButton");
  Tap("LeftArrow");
  Tap("DownArrow");
  Tap("GamepadA");  // put down: the arrows move the focus again
  Tap("DownArrow");
  Json after = Centre("Canvas/HUD/PauseButton");
  EXPECT_FLOAT_EQ(after[0].get<float>(), before[0].get<float>() - 24);
  // One step of 24, although DownArrow was tapped twice: the second tap came after the control was
  // put down.
  EXPECT_FLOAT_EQ(after[1].get<float>(), before[1].get<float>() - 24);
  Click("Canvas/Tools/SaveButton");
  EXPECT_EQ(Value("pref get PauseButtonx float"),
            Field("Canvas/HUD/PauseButton", "RectTransform", "anchoredPosition")[0]);
}

TEST_F(LayoutEditorEndToEndTest, TheControllerLeavesPanelsAndTheEditorWithB) {
  Value("load MainMenu");
  Value("wait 1.1");
  Click("Canvas/MainPanel/SettingsButton");
  Value("wait 0.2");
  Tap("GamepadB");
  Value("wait 0.2");
  EXPECT_FALSE(Active("Canvas/SettingsPanel"));
  EXPECT_TRUE(Active("Canvas/MainPanel"));

  OpenTheEditor();
  Value("step 1");
  // No control is picked up, so cancel has nothing to put down and leaves the editor instead.
  Tap("Escape");
  Value("step 1");
  EXPECT_EQ(SceneName(), "MainMenu");
}

}  // namespace
}  // namespace gw
