/*
 * Checks how RectTransform turns anchors, pivot, position and size into pixel rectangles, against
 * numbers worked by hand. Add builds a box from those values; a parameterised suite runs it over a
 * table directly under the canvas, and the other tests cover nesting, canvas scale, the setters
 * and a box without a canvas. Larger y is higher on the screen. No frame runs between writing a
 * field and reading a rectangle, so results must follow the fields at once.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace gw::test::ui {
namespace {

class RectTransformTest : public UiFixture {
 public:
  RectTransform* Add(GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 position, Vector2 size) {
    auto* rt = engine.CreateObject("Box", parent)->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
  }
};

// `position` offsets the pivot from the anchors, and `size` is added to the distance between them,
// so it can be negative. StretchedWithMargin: the anchors span 1280 x 720, less 20 each way is
// 1260 x 700, and centring that on (640, 360) puts its corner at (10, 10).
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;  // pixels on a 1280 x 720 screen
};

class RectTransformLayoutTest : public RectTransformTest,
                                public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectTransformLayoutTest, ScreenRectUnderAnOverlayCanvas) {
  const LayoutCase& c = GetParam();
  RectTransform* rt = Add(canvasObject, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
  EXPECT_EQ(rt->screenRect(), c.expected);
  // The two sizes agree because the canvas scale is 1 here: rect() is in canvas units,
  // screenRect() in pixels.
  EXPECT_EQ(rt->rect().size(), c.expected.size());
}

// TopRightCorner works out as x = 1280 - 10 - 50 = 1220 and y = 720 - 10 - 30 = 680. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayoutTest,
    ::testing::Values(
        LayoutCase{"Centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 100},
                   {590, 310, 100, 100}},
        LayoutCase{"StretchedWithMargin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -20},
                   {10, 10, 1260, 700}},
        LayoutCase{
            "TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {1220, 680, 50, 30}},
        LayoutCase{"LeftEdgeMiddle",
                   {0, 0.5f},
                   {0, 0.5f},
                   {0, 0.5f},
                   {5, 0},
                   {100, 40},
                   {5, 340, 100, 40}},
        LayoutCase{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 60}, {0, 20, 1280, 60}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RectTransformTest, ChildLaysOutInsideItsParent) {
  // The parent covers 100 to 300 on both axes, so its centre is (200, 200) and the centred 20 x 20
  // box starts at 190.
  RectTransform* parent = Add(canvasObject, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
  RectTransform* centred =
      Add(&parent->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  RectTransform* filled = Add(&parent->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_EQ(centred->screenRect(), (Rect{190, 190, 20, 20}));
  EXPECT_EQ(centred->position(), (Vector2{200, 200}));
  EXPECT_EQ(filled->screenRect(), parent->screenRect());
  // rect() is measured from the box's own pivot, here its centre, hence the negative corner.
  EXPECT_EQ(filled->rect(), (Rect{-100, -100, 200, 200}));
  // An object without a rect of its own takes its parent's.
  GameObject* plain = engine.CreateObject("Plain", &parent->gameObject());
  EXPECT_EQ(ScreenRectOf(*plain), parent->screenRect());
}

TEST_F(RectTransformTest, ReferenceResolutionScalesCanvasUnitsToPixels) {
  canvas->referenceResolution = {640, 360};
  RectTransform* rt = Add(canvasObject, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50});
  EXPECT_FLOAT_EQ(rt->scaleFactor(), 2);
  EXPECT_EQ(rt->screenRect(), (Rect{20, 20, 200, 100}));
  EXPECT_EQ(rt->rect().size(), (Vector2{100, 50}));
  // Stretched rects span the screen whatever the scale.
  RectTransform* full = Add(canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_EQ(full->screenRect(), (Rect{0, 0, 1280, 720}));
}

TEST_F(RectTransformTest, SetPositionMovesThePivotToAScreenPoint) {
  canvas->referenceResolution = {640, 360};
  RectTransform* rt = Add(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  EXPECT_EQ(rt->position(), (Vector2{640, 360}));
  rt->SetPosition({700, 400});
  // The pivot moved 60 x 40 pixels from the centre, which at scale 2 is 30 x 20 canvas units.
  EXPECT_EQ(rt->anchoredPosition, (Vector2{30, 20}));
  EXPECT_EQ(rt->position(), (Vector2{700, 400}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForTheirSpread) {
  // The anchors are 1280 apart across and 0 apart upwards, so a width of 1000 is stored as 1000 -
  // 1280 = -280 while a height of 80 is stored as it is.
  RectTransform* rt = Add(canvasObject, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 50});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 1000);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
  EXPECT_EQ(rt->sizeDelta, (Vector2{-280, 80}));
  EXPECT_EQ(rt->rect().size(), (Vector2{1000, 80}));
}

TEST_F(RectTransformTest, OutsideAnyCanvasTheScreenIsTheParent) {
  GameObject* loose = engine.CreateObject("Loose");
  auto* rt = loose->AddComponent<RectTransform>();
  EXPECT_EQ(rt->canvas(), nullptr);
  EXPECT_EQ(rt->screenRect(), (Rect{590, 310, 100, 100}));
}

}  // namespace
}  // namespace gw::test::ui
