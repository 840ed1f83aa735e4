/*
 * Checks that a HUD control takes its saved size, alpha and position from Prefs while a level
 * opens, and keeps the scene's values where no key is stored. The keys are the object's name plus
 * a suffix, so the tests write them before OpenLevel builds the scene. A probe component placed
 * ahead of the controls copies the first control's rectangle in its own Start, which shows whether
 * the stored layout was applied early enough for neighbours to rely on it.
 */
#include "game/hud/UISet.h"

#include <gtest/gtest.h>

#include "engine/runtime/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

// Reads its neighbour's layout at its first frame, as any other component of the level would.
class LayoutProbe : public Component {
  // Start copies the values instead of comparing later, because a layout applied after the first
  // frame would look the same by the time the test body runs.
  GW_COMPONENT(LayoutProbe)

 public:
  Ref<RectTransform> watched;
  Vector2 seenSize, seenPos;
  void Start() override {
    seenSize = watched->sizeDelta;
    seenPos = watched->anchoredPosition;
  }
};

class UISetTest : public ::testing::Test, public test::CodeSceneFixture {
 protected:
  // A level's control, laid out in the scene at (120, 300), 110 x 110, alpha 0.9, with the
  // editor's defaults (120, 300) and 110 x 110; the probe sits before it in the scene.
  void OpenLevel(int copies = 1) {
    Open(
        [this, copies](test::SceneBuild& b) {
          GameObject* canvas = b.Object("Canvas");
          canvas->AddComponent<Canvas>();
          probe = b.With<LayoutProbe>("Probe");
          controls.clear();
          for (int i = 0; i < copies; ++i) {
            GameObject* o = b.Object("MedkitButton", canvas);
            auto* rect = o->AddComponent<RectTransform>();
            rect->anchoredPosition = {120, 300};
            rect->sizeDelta = {110, 110};
            o->AddComponent<CanvasGroup>()->alpha = 0.9f;
            UISet* set = o->AddComponent<UISet>();
            set->defaultSize = {110, 110};
            set->defaultPos = {120, 300};
            controls.push_back(set);
          }
          // The reference is set last because the probe is created before the controls it watches.
          probe->watched = controls[0]->GetComponent<RectTransform>();
        },
        "Level");
  }
  RectTransform& Rect(int i = 0) { return *controls[static_cast<size_t>(i)]->rect.Get(); }
  float Alpha(int i = 0) { return controls[static_cast<size_t>(i)]->canvasGroup->alpha; }

  LayoutProbe* probe = nullptr;
  std::vector<UISet*> controls;
};

TEST_F(UISetTest, ANeverSavedControlKeepsItsSceneLayout) {
  OpenLevel();
  EXPECT_EQ(Rect().sizeDelta, (Vector2{110, 110}));
  EXPECT_EQ(Rect().anchoredPosition, (Vector2{120, 300}));
  EXPECT_FLOAT_EQ(Alpha(), 0.9f);
}

TEST_F(UISetTest, TheStoredLayoutIsInPlaceBeforeAnyFirstFrame) {
  // The size key is a factor on defaultSize, not a pixel size: 1.5 x 110 gives the 165 expected
  // below.
  Prefs::SetFloat(engine, "MedkitButtonSize", 1.5f);
  Prefs::SetFloat(engine, "MedkitButtonTrans", 0.35f);
  Prefs::SetFloat(engine, "MedkitButtonx", 900);
  Prefs::SetFloat(engine, "MedkitButtony", 60);
  OpenLevel(2);
  EXPECT_EQ(probe->seenSize, (Vector2{165, 165}));
  EXPECT_EQ(probe->seenPos, (Vector2{900, 60}));
  for (int i : {0, 1}) {
    EXPECT_EQ(Rect(i).anchoredPosition, (Vector2{900, 60})) << "one name, one set of keys";
    EXPECT_FLOAT_EQ(Alpha(i), 0.35f);
  }
}

TEST_F(UISetTest, PartOfTheKeysStoredLeavesTheRestAsTheSceneHasIt) {
  // With x alone stored, y stays at the scene's 300, so the two coordinates are restored
  // independently.
  Prefs::SetFloat(engine, "MedkitButtonx", 900);
  OpenLevel();
  EXPECT_EQ(Rect().anchoredPosition, (Vector2{900, 300}));
  EXPECT_EQ(Rect().sizeDelta, (Vector2{110, 110}));
}

}  // namespace
}  // namespace gw
