// The layout editor: UICustomizer with its UIDrag controls, on a 1280 x 720 screen-overlay canvas
// at scale 1 (canvas units are pixels).

#include "game/hud/UICustomizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/runtime/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/UIDrag.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

// One control of the test scene. Positions are relative to the anchor: B, anchored at the top
// right with (-100, -100), has its centre at (1180, 620) on the screen.
struct ControlPlacement {
  std::string name;
  Vector2 anchor;
  Vector2 defaultPos;
  Vector2 defaultSize;
  float sceneScale = 1;  // the control as laid out in the scene, relative to its defaults
  float sceneAlpha = 1;
};

// Builds the editor scene in code with both sliders, the message and loading panels and a list of
// controls. The pointers below stay null until OpenEditor has run, and drags keeps the order of
// the list, so drags[0] is A and drags[1] is B by default.
class UICustomizerTest : public ::testing::Test, public test::CodeSceneFixture {
 protected:
  // Stored values and canvasScale have to be set before this call, since the controls take their
  // layout as the scene opens.
  void OpenEditor(std::vector<ControlPlacement> controls = {
                      {"A", {0, 0}, {200, 150}, {100, 80}},
                      {"B", {1, 1}, {-100, -100}, {60, 60}, 1.2f, 0.9f},
                  }) {
    RegisterEmptyScene("MainMenu");
    Open(
        [this, controls](test::SceneBuild& b) {
          GameObject* canvas = b.Object("Canvas");
          canvas->AddComponent<RectTransform>();
          canvas->AddComponent<Canvas>()->scaleFactor = canvasScale;
          editor = canvas->AddComponent<UICustomizer>();
          size = AddSlider(b, canvas, "SizeSlider", 0.5f, 2);
          trans = AddSlider(b, canvas, "TransSlider", 0.2f, 1);
          // Wired as listeners, so a value set on a slider, by a test or by the editor itself,
          // comes back through SetSize or SetTrans.
          size->onValueChanged.AddListener([this](float v) { editor->SetSize(v); });
          trans->onValueChanged.AddListener([this](float v) { editor->SetTrans(v); });
          editor->buttonSizeSlider = size;
          editor->buttonTransparacnySlider = trans;
          done = b.Object("DonePanel", canvas, false);
          message = b.With<Text>("MsgText", done);
          editor->donePanel = done;
          editor->msgPanel = message;
          // Starts active, so that its being hidden later can be seen as the editor's doing.
          loading = b.Object("LoadingPanel", canvas);
          editor->loadinPanel = loading;
          drags.clear();
          for (const ControlPlacement& c : controls) {
            GameObject* o = b.Object(c.name, canvas);
            auto* rect = o->AddComponent<RectTransform>();
            rect->anchorMin = rect->anchorMax = c.anchor;
            rect->anchoredPosition = c.defaultPos;
            // B's 60 x 60 at scale 1.2 becomes 72 x 72, which tells the scene's layout apart from
            // the defaults.
            rect->sizeDelta = c.defaultSize * c.sceneScale;
            o->AddComponent<Image>();
            o->AddComponent<CanvasGroup>()->alpha = c.sceneAlpha;
            UIDrag* drag = o->AddComponent<UIDrag>();
            drag->defaultSize = c.defaultSize;
            drag->defaultPos = c.defaultPos;
            drags.push_back(drag);
          }
        },
        "Customize");
  }

  Slider* AddSlider(test::SceneBuild& b, GameObject* canvas, const char* name, float min,
                    float max) {
    GameObject* o = b.Object(name, canvas);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchoredPosition = {0, -300};  // out of the controls' way
    Slider* s = o->AddComponent<Slider>();
    s->SetMinValue(min);
    s->SetMaxValue(max);
    // 1 lies within both ranges, 0.5 to 2 and 0.2 to 1, and stands for the default size and full
    // opacity.
    s->SetValueWithoutNotify(1);
    return s;
  }

  static RectTransform& Rect(UIDrag* d) { return *d->GetComponent<RectTransform>(); }
  static float Alpha(UIDrag* d) { return d->GetComponent<CanvasGroup>()->alpha; }
  static Vector2 Centre(UIDrag* d) { return Rect(d).position(); }

  // Down and up with no move between them: this makes the control the current one but leaves the
  // sliders alone, unlike Drag.
  void Press(UIDrag* d) {
    engine.events().PointerDown(Centre(d));
    engine.events().PointerUp(Centre(d));
  }
  void Drag(UIDrag* d, Vector2 to) {
    engine.events().PointerDown(Centre(d));
    engine.events().PointerMove(to);
    engine.events().PointerUp(to);
    Frames(1);
  }
  // -999 marks a key that was never stored; no test here stores that number.
  float Stored(const std::string& key) { return Prefs::GetFloat(engine, key, -999); }

  float canvasScale = 1;  // screen pixels per canvas unit
  UICustomizer* editor = nullptr;
  Slider* size = nullptr;
  Slider* trans = nullptr;
  GameObject* done = nullptr;
  Text* message = nullptr;
  GameObject* loading = nullptr;
  std::vector<UIDrag*> drags;
};

TEST_F(UICustomizerTest, StartCollectsTheControlsAndHidesTheLoadingPanel) {
  OpenEditor();
  ASSERT_EQ(editor->uIDrags.size(), 2u);
  EXPECT_EQ(editor->uIDrags[0].Get(), drags[0]);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_FALSE(editor->iDrag);
  EXPECT_EQ(drags[0]->uI.Get(), editor) << "found on an ancestor";
}

TEST_F(UICustomizerTest, ANeverSavedControlShowsAsTheSceneHasItAndAStoredOneAsStored) {
  Prefs::SetFloat(engine, "ASize", 1.5f);
  Prefs::SetFloat(engine, "ATrans", 0.4f);
  Prefs::SetFloat(engine, "Ax", 300);
  Prefs::SetFloat(engine, "Ay", 250);
  OpenEditor();
  // The default 100 x 80 times the stored 1.5.
  EXPECT_EQ(Rect(drags[0]).sizeDelta, (Vector2{150, 120}));
  EXPECT_FLOAT_EQ(Alpha(drags[0]), 0.4f);
  EXPECT_EQ(Rect(drags[0]).anchoredPosition, (Vector2{300, 250}));
  EXPECT_EQ(Rect(drags[1]).sizeDelta, (Vector2{72, 72})) << "the scene's own scale";
  EXPECT_FLOAT_EQ(Alpha(drags[1]), 0.9f);
  EXPECT_EQ(Rect(drags[1]).anchoredPosition, (Vector2{-100, -100}));
  EXPECT_EQ(Stored("BSize"), -999) << "showing is not storing";
}

TEST_F(UICustomizerTest, ADraggedControlFollowsThePointerAndStopsAtTheScreenEdges) {
  OpenEditor();
  Drag(drags[0], {400, 300});
  EXPECT_EQ(Centre(drags[0]), (Vector2{400, 300}));
  EXPECT_EQ(editor->iDrag.Get(), drags[0]);
  EXPECT_EQ(engine.events().selectedObject(), &drags[0]->gameObject()) << "framed as selected";
  Drag(drags[0], {3, 719});
  // For a 100 x 80 control the centre may go from 50 to 1230 across and from 40 to 680 up, so x 3
  // becomes 50 and y 719 becomes 680.
  EXPECT_EQ(Centre(drags[0]), (Vector2{50, 680})) << "half its size from the left and top edges";
  EXPECT_EQ(drags[0]->currentPos, (Vector2{50, 680}));
  Drag(drags[0], {1279, 1});
  EXPECT_EQ(Centre(drags[0]), (Vector2{1230, 40}));
}

TEST_F(UICustomizerTest, OnAScaledCanvasAControlStillStopsFlushWithTheEdge) {
  canvasScale = 2;  // A is 200 x 160 pixels on the screen
  OpenEditor();
  Drag(drags[0], {3, 3});
  // Half of 200 x 160 pixels; the anchored position is in canvas units and so half of that again,
  // (50, 40).
  EXPECT_EQ(Centre(drags[0]), (Vector2{100, 80}));
  EXPECT_EQ(Rect(drags[0]).anchoredPosition, (Vector2{50, 40}));
}

TEST_F(UICustomizerTest, ADragBringsBothSlidersToTheControlsValues) {
  OpenEditor();
  Drag(drags[1], {600, 400});
  EXPECT_FLOAT_EQ(size->value(), 1.2f);
  EXPECT_FLOAT_EQ(trans->value(), 0.9f);
  // Bringing a slider to 1.2 or 0.9 fires its listener, which writes to the control being dragged;
  // the size must come through that unchanged.
  EXPECT_EQ(Rect(drags[1]).sizeDelta, (Vector2{72, 72})) << "the sliders' echo keeps its layout";
}

TEST_F(UICustomizerTest, ASliderSetsBothValuesOfTheControlPressedLast) {
  OpenEditor();
  Drag(drags[1], {600, 400});  // the size slider now shows B's 1.2
  Press(drags[0]);
  EXPECT_FLOAT_EQ(size->value(), 1.2f) << "a press does not move the sliders";
  trans->SetValue(0.4f);
  // Either slider applies both values, so moving the transparency one also gives A the 1.2 left
  // from B: 100 x 1.2 and 80 x 1.2.
  EXPECT_NEAR(Rect(drags[0]).sizeDelta.x, 120, 1e-3) << "B's scale, from the size slider";
  EXPECT_NEAR(Rect(drags[0]).sizeDelta.y, 96, 1e-3);
  EXPECT_FLOAT_EQ(Alpha(drags[0]), 0.4f);
  size->SetValue(2);
  EXPECT_EQ(Rect(drags[0]).sizeDelta, (Vector2{200, 160}));
  EXPECT_FLOAT_EQ(Alpha(drags[0]), 0.4f);
  EXPECT_EQ(Rect(drags[1]).sizeDelta, (Vector2{72, 72}));
}

TEST_F(UICustomizerTest, SlidersDoNothingBeforeAnyControlIsPressed) {
  OpenEditor();
  size->SetValue(2);
  trans->SetValue(0.3f);
  EXPECT_EQ(Rect(drags[0]).sizeDelta, (Vector2{100, 80}));
  EXPECT_FLOAT_EQ(Alpha(drags[0]), 1);
}

TEST_F(UICustomizerTest, SaveStoresTheFourKeysOfEveryControl) {
  OpenEditor();
  Drag(drags[0], {400, 300});
  trans->SetValue(0.5f);
  editor->SaveData();
  EXPECT_FLOAT_EQ(Stored("ASize"), 1);
  EXPECT_FLOAT_EQ(Stored("ATrans"), 0.5f);
  EXPECT_FLOAT_EQ(Stored("Ax"), 400);
  EXPECT_FLOAT_EQ(Stored("Ay"), 300);
  EXPECT_FLOAT_EQ(Stored("BSize"), 1.2f) << "an untouched control stores its layout too";
  // Stored relative to the control's own anchor, not as the screen's 1180.
  EXPECT_FLOAT_EQ(Stored("Bx"), -100);
  EXPECT_EQ(message->text, "Done!");
  EXPECT_TRUE(done->activeSelf());
}

TEST_F(UICustomizerTest, ResetChangesOnlyTheScreenUntilASaveStoresTheDefaults) {
  Prefs::SetFloat(engine, "Ax", 300);
  OpenEditor();
  editor->ResetData();
  EXPECT_EQ(message->text, "Reset UI!");
  EXPECT_EQ(Rect(drags[0]).anchoredPosition, (Vector2{200, 150}));
  // The defaults drop the scene's own 1.2 scale and 0.9 alpha.
  EXPECT_EQ(Rect(drags[1]).sizeDelta, (Vector2{60, 60}));
  EXPECT_FLOAT_EQ(Alpha(drags[1]), 1);
  EXPECT_FLOAT_EQ(Stored("Ax"), 300);
  EXPECT_EQ(Stored("BSize"), -999);
  editor->SaveData();
  EXPECT_FLOAT_EQ(Stored("Ax"), 200);
  EXPECT_FLOAT_EQ(Stored("BSize"), 1);
  EXPECT_FLOAT_EQ(Stored("BTrans"), 1);
  EXPECT_FLOAT_EQ(Stored("By"), -100);
}

TEST_F(UICustomizerTest, TheMessageHidesHalfASecondAfterTheFirstOfTwoPresses) {
  OpenEditor();
  editor->SaveData();
  Seconds(0.3);
  editor->ResetData();
  EXPECT_EQ(message->text, "Reset UI!");
  // 0.55 s after the save but 0.25 s after the reset: the second press changes the text and does
  // not restart the wait.
  Seconds(0.25);
  EXPECT_FALSE(done->activeSelf());
  // With time stopped, 60 frames add nothing to the half second.
  engine.clock().SetTimeScale(0);
  editor->SaveData();
  Frames(60);
  EXPECT_TRUE(done->activeSelf()) << "the message waits in game time";
  engine.clock().SetTimeScale(1);
}

TEST_F(UICustomizerTest, TheLeftHandedPresetMirrorsTheDesignersLayout) {
  OpenEditor();
  Drag(drags[0], {700, 500});
  editor->LeftHandedButtonClick();
  EXPECT_EQ(message->text, "Left-handed UI!");
  // Mirrored from the default 200, 1280 - 200 = 1080; the drag to (700, 500) has no influence.
  EXPECT_EQ(Centre(drags[0]), (Vector2{1080, 150}));
  EXPECT_EQ(Centre(drags[1]), (Vector2{100, 620}));
  EXPECT_EQ(Rect(drags[1]).sizeDelta, (Vector2{60, 60}));
  EXPECT_FLOAT_EQ(Alpha(drags[1]), 1);
  EXPECT_EQ(Stored("Ax"), -999) << "stored only by a save";
  editor->SaveData();
  EXPECT_FLOAT_EQ(Stored("Ax"), 1080);
  // B keeps its anchor on the right edge, so a centre at 100 is stored as 100 - 1280.
  EXPECT_FLOAT_EQ(Stored("Bx"), -1180);

  editor->DefaultButtonClick();
  EXPECT_EQ(message->text, "Default UI!");
  EXPECT_EQ(Rect(drags[0]).anchoredPosition, (Vector2{200, 150}));
  EXPECT_EQ(Rect(drags[1]).anchoredPosition, (Vector2{-100, -100}));
  // The default preset, too, waits for a save, so the mirrored value is still stored.
  EXPECT_FLOAT_EQ(Stored("Ax"), 1080);
}

TEST_F(UICustomizerTest, TwoControlsOfOneNameShareTheirKeys) {
  // Keys are built from the object's name, so both controls write Ax and the second one's 600
  // replaces 200.
  OpenEditor({{"A", {0, 0}, {200, 150}, {100, 80}}, {"A", {0, 0}, {600, 400}, {100, 80}}});
  editor->SaveData();
  EXPECT_FLOAT_EQ(Stored("Ax"), 600) << "the last in array order wins";
}

TEST_F(UICustomizerTest, LeavingShowsTheLoadingPanelAndLoadsTheScene) {
  OpenEditor();
  editor->LoadScene("MainMenu");
  // The load needs frames to finish, while the panel must show at once.
  EXPECT_TRUE(loading->activeSelf());
  Frames(2);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(UICustomizerTest, WithoutAPointerSubmitPicksAControlUpAndMovesShiftIt) {
  OpenEditor();
  drags[1]->OnSubmit();
  EXPECT_TRUE(drags[1]->isPickedUp());
  EXPECT_EQ(editor->iDrag.Get(), drags[1]);
  EXPECT_FLOAT_EQ(size->value(), 1.2f);
  Vector2 before = Centre(drags[1]);
  EXPECT_TRUE(drags[1]->OnMove(MoveDirection::Left));
  EXPECT_EQ(Centre(drags[1]), (before - Vector2{UIDrag::kMoveStep, 0}));
  // B starts at y 620 and, 72 high, may rise to 720 - 36 = 684. Moves that the edge stops still
  // count as handled and return true.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(drags[1]->OnMove(MoveDirection::Up));
  EXPECT_EQ(Centre(drags[1]).y, 720 - 36) << "kept on the screen";
  // Cancel returns true when it puts a control down and false when there is none to put down.
  EXPECT_TRUE(drags[1]->OnCancel());
  EXPECT_FALSE(drags[1]->OnMove(MoveDirection::Left)) << "put down, moves go to the focus";
  EXPECT_FALSE(drags[1]->OnCancel());
}

}  // namespace
}  // namespace gw
