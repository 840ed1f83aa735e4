/*
 * Drives a view on a panel under a menu object and checks its own active flag against its
 * visibility, with no frames stepped, so each call must take effect immediately.
 */
#include "packages/uiview/UIView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class UIViewTest : public ::testing::Test, public test::EngineFixture {};

TEST_F(UIViewTest, ShowAndHideActAtOnce) {
  GameObject* menu = engine.CreateObject("Menu");
  GameObject* panel = engine.CreateObject("Panel", menu);
  auto* view = panel->AddComponent<UIView>();
  view->Hide();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(view->IsVisible());
  view->Show();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(view->IsVisible());
  view->Toggle();
  EXPECT_FALSE(panel->activeSelf());
  view->Toggle();
  EXPECT_TRUE(panel->activeSelf());

  // Shown inside a hidden view is not visible to the player.
  menu->SetActive(false);
  EXPECT_TRUE(panel->activeSelf());
  // Visibility depends on the parents too, while activeSelf reports just the panel's own flag.
  EXPECT_FALSE(view->IsVisible());
}

}  // namespace
}  // namespace gw
