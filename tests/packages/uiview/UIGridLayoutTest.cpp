/*
 * Each test builds a list object with a two-column grid and adds children to it, then checks where
 * the layout puts them. Layout runs either by stepping a frame or by calling Apply directly.
 * Expected y values are negative because children are anchored to the top left and rows go
 * downwards.
 */
#include "packages/uiview/UIGridLayout.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class UIGridLayoutTest : public ::testing::Test, public test::EngineFixture {
 protected:
  UIGridLayoutTest() {
    list = engine.CreateObject("List");
    grid = list->AddComponent<UIGridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {20, 30};
    grid->columns = 2;
  }
  RectTransform* Add(const char* name) {
    return engine.CreateObject(name, list)->AddComponent<RectTransform>();
  }

  GameObject* list = nullptr;
  UIGridLayout* grid = nullptr;
};

TEST_F(UIGridLayoutTest, ActiveChildrenFillRowsFromTheTopLeft) {
  RectTransform* a = Add("a");
  RectTransform* hidden = Add("hidden");
  hidden->gameObject().SetActive(false);
  RectTransform* b = Add("b");
  RectTransform* c = Add("c");
  // Neither this child nor the inactive one takes a cell, so b lands beside a.
  engine.CreateObject("no rect", list);
  Frames(1);
  EXPECT_EQ(a->anchoredPosition, (Vector2{20, -30}));
  EXPECT_EQ(b->anchoredPosition, (Vector2{130, -30}));
  // Third cell, so column 0 of row 1: x is the padding 20, y is -(30 + 50 + 5) = -85.
  EXPECT_EQ(c->anchoredPosition, (Vector2{20, -85}));
  for (RectTransform* r : {a, b, c}) {
    EXPECT_EQ(r->sizeDelta, (Vector2{100, 50}));
    EXPECT_EQ(r->anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(r->pivot, (Vector2{0, 1}));
  }
  EXPECT_EQ(hidden->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(UIGridLayoutTest, AChildBeingDestroyedGivesUpItsCellAtOnce) {
  RectTransform* a = Add("a");
  RectTransform* b = Add("b");
  engine.Destroy(&a->gameObject());
  // Applied with no frame stepped after Destroy, so the layout must already skip a, and b takes
  // the first cell.
  grid->Apply();
  EXPECT_EQ(b->anchoredPosition, (Vector2{20, -30}));
}

TEST_F(UIGridLayoutTest, FewerThanOneColumnIsOne) {
  grid->columns = 0;
  RectTransform* a = Add("a");
  RectTransform* b = Add("b");
  grid->Apply();
  EXPECT_EQ(a->anchoredPosition, (Vector2{20, -30}));
  EXPECT_EQ(b->anchoredPosition, (Vector2{20, -85}));
}

}  // namespace
}  // namespace gw
