/*
 * Checks how CanvasGroup settings on nested objects combine for an object below them: alpha,
 * interaction and raycasts. The fixture builds a chain of canvas, Panel, Control and Icon. The
 * tests put groups on some of the links, then ask CanvasGroup or an Image about one object on the
 * chain.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class CanvasGroupTest : public UiFixture {
 public:
  CanvasGroupTest() {
    panel = engine.CreateObject("Panel", canvasObject);
    control = engine.CreateObject("Control", panel);
    icon = engine.CreateObject("Icon", control);
  }
  GameObject* panel = nullptr;
  GameObject* control = nullptr;
  GameObject* icon = nullptr;
};

TEST_F(CanvasGroupTest, AlphaMultipliesUpTheHierarchy) {
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* own = control->AddComponent<CanvasGroup>();
  own->alpha = 0.4f;
  // The panel's 0.5 times the control's 0.4 gives 0.2; the icon has no group itself.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.2f);
  EXPECT_FLOAT_EQ(own->effectiveAlpha(), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*panel), 0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*canvasObject), 1);
}

TEST_F(CanvasGroupTest, GraphicDrawsWithItsColourTimesTheGroups) {
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* image = icon->AddComponent<Image>();
  image->color = Color(1, 0, 0, 0.8f);
  // Only the alpha is scaled, 0.8 * 0.5 = 0.4; the red stays at 1.
  EXPECT_EQ(image->drawColor(), (Color(1, 0, 0, 0.4f)));
}

TEST_F(CanvasGroupTest, IgnoringParentsAndDisabledGroups) {
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* own = control->AddComponent<CanvasGroup>();
  own->alpha = 0.4f;
  own->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.4f);
  // A disabled group loses its ignoreParentGroups along with its alpha, so the panel's 0.5 reaches
  // the icon again.
  own->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.5f);
}

TEST_F(CanvasGroupTest, AlphaOutOfRangeIsReadAsTheNearestEnd) {
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 3;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 1);
  group->alpha = -1;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0);
}

TEST_F(CanvasGroupTest, AnyGroupAboveCanForbidInteractionAndRaycasts) {
  auto* outer = panel->AddComponent<CanvasGroup>();
  // This inner group keeps its defaults, which do not lift what the outer one forbids.
  control->AddComponent<CanvasGroup>();
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*icon));
  outer->interactable = false;
  outer->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*icon));
  EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*icon));
  EXPECT_TRUE(CanvasGroup::AllowsRaycasts(*canvasObject));
}

}  // namespace
}  // namespace gw::test::ui
