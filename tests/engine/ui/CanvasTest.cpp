/*
 * Checks how a Canvas turns the screen size into a scale, and in which order canvases and their
 * objects are drawn. The scale cases run from a table through one parameterized test. The other
 * tests build small hierarchies and compare whole result lists, so both the order and what is left
 * out count.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class CanvasTest : public UiFixture {};

struct ScaleCase {
  const char* name;
  int screenWidth, screenHeight;
  Vector2 reference;
  float match, constant;
  float expected;
};

class CanvasScaleTest : public CanvasTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFollowsTheScreen) {
  const ScaleCase& c = GetParam();
  platform.SetScreenSize(c.screenWidth, c.screenHeight);
  canvas->referenceResolution = c.reference;
  canvas->matchWidthOrHeight = c.match;
  canvas->scaleFactor = c.constant;
  EXPECT_NEAR(canvas->scale(), c.expected, 1e-4);
  // Width in units times the scale must give back the screen's pixels, so that the layout spans
  // the screen at any scale.
  EXPECT_NEAR(canvas->unitRect().width * canvas->scale(), c.screenWidth, 1e-2);
}

// With a {0, 0} reference the constant factor is the scale, and a factor of 0 or NaN counts as 1.
// With a reference, match goes from the width ratio at 0, here 1000 / 500 = 2, to the height ratio
// at 1, here 500 / 500 = 1. Halfway is the geometric mean, sqrt(2 * 1), not 1.5. A match of 7
// counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaleTest,
    ::testing::Values(
        ScaleCase{"ConstantPixels", 1280, 720, {0, 0}, 0, 1, 1},
        ScaleCase{"ConstantFactor", 1280, 720, {0, 0}, 0, 1.5f, 1.5f},
        ScaleCase{"SameAspect", 1280, 720, {1920, 1080}, 0.3f, 1, 2.0f / 3},
        ScaleCase{"MatchWidth", 1000, 500, {500, 500}, 0, 1, 2},
        ScaleCase{"MatchHeight", 1000, 500, {500, 500}, 1, 1, 1},
        ScaleCase{"Halfway", 1000, 500, {500, 500}, 0.5f, 1, std::sqrt(2.0f)},
        ScaleCase{"MatchOutOfRange", 1000, 500, {500, 500}, 7, 1, 1},
        ScaleCase{"ZeroFactor", 1280, 720, {0, 0}, 0, 0, 1},
        ScaleCase{"NaNFactor", 1280, 720, {0, 0}, 0, std::numeric_limits<float>::quiet_NaN(), 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CanvasTest, ZeroSizedScreenDoesNotBreakTheLayout) {
  platform.SetScreenSize(0, 0);
  canvas->referenceResolution = {800, 600};
  // The ratios 0 / 800 and 0 / 600 would make the scale 0; it is 1 instead, so it can still be
  // divided by.
  EXPECT_FLOAT_EQ(canvas->scale(), 1);
  EXPECT_EQ(canvas->unitRect(), (Rect{0, 0, 0, 0}));
}

TEST_F(CanvasTest, NestedCanvasSharesItsRootsScaleAndIsNoRoot) {
  canvas->referenceResolution = {640, 360};
  GameObject* inner = engine.CreateObject("Inner", canvasObject);
  auto* nested = inner->AddComponent<Canvas>();
  nested->scaleFactor = 5;
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), canvas);
  // This is the root's scale; the nested canvas's own factor of 5 has no effect.
  EXPECT_FLOAT_EQ(nested->scale(), 2);
  EXPECT_EQ(RootCanvasesInDrawOrder(engine), (std::vector<Canvas*>{canvas}));
}

TEST_F(CanvasTest, RootCanvasesAreOrderedBySortingOrderThenSceneOrder) {
  auto* top = engine.CreateObject("Top")->AddComponent<Canvas>();
  top->sortingOrder = 10;
  auto* sameAsFirst = engine.CreateObject("Second")->AddComponent<Canvas>();
  auto* below = engine.CreateObject("Below")->AddComponent<Canvas>();
  below->sortingOrder = -3;
  GameObject* kept = engine.CreateObject("Kept");
  auto* persistent = kept->AddComponent<Canvas>();
  // Among canvases of equal sortingOrder, a kept object comes after those of the scene.
  engine.DontDestroyOnLoad(kept);
  auto* off = engine.CreateObject("Off")->AddComponent<Canvas>();
  off->gameObject().SetActive(false);
  EXPECT_EQ(RootCanvasesInDrawOrder(engine),
            (std::vector<Canvas*>{below, canvas, sameAsFirst, persistent, top}));
}

TEST_F(CanvasTest, DrawOrderIsParentsFirstAndLeavesOutHiddenParts) {
  GameObject* a = engine.CreateObject("A", canvasObject);
  GameObject* a1 = engine.CreateObject("A1", a);
  GameObject* b = engine.CreateObject("B", canvasObject);
  engine.CreateObject("B1", b)->SetActive(false);
  GameObject* c = engine.CreateObject("C", canvasObject);
  c->AddComponent<Canvas>()->SetEnabled(false);
  // C's disabled canvas hides C and C1 with it, while the inactive B1 leaves its parent B in the
  // list.
  engine.CreateObject("C1", c);
  EXPECT_EQ(canvas->DrawOrder(), (std::vector<GameObject*>{canvasObject, a, a1, b}));
}

}  // namespace
}  // namespace gw::test::ui
