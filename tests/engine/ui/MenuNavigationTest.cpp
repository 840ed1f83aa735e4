/*
 * Drives MenuNavigation on a headless engine: each test sets keys or an axis on the engine's
 * input, runs frames, then reads the event system's selected object or the names that the buttons
 * appended to a string. The constructor makes the three buttons before the navigation component
 * and runs one frame. Focus lives in the event system, so a test can also place it directly before
 * feeding input.
 */
#include "engine/ui/MenuNavigation.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace gw {
namespace {

// Two buttons side by side and a back button, worked by keys and the stick.
class MenuNavigationTest : public test::ui::UiFixture {
 protected:
  MenuNavigationTest() {
    struct Place {
      const char* name;
      float x, y;
    };
    for (Place p : {Place{"Left", 200, 400}, Place{"Right", 500, 400}, Place{"Back", 50, 50}}) {
      GameObject* o = AddBox(canvasObject, p.name, {p.x, p.y, 100, 60});
      Button* b = o->AddComponent<Button>();
      // The name is copied into the lambda because `p` is gone by the time a click runs.
      b->onClick.AddListener([this, n = std::string(p.name)] { pressed += n + " "; });
      objects[p.name] = o;
    }
    navigation = engine.CreateObject("Navigation")->AddComponent<MenuNavigation>();
    navigation->backButtons.emplace_back(objects["Back"]->GetComponent<Button>());
    Frames(1);
  }

  // The key is up for a whole frame before this returns, so a second Tap of the same key is a
  // fresh press.
  void Tap(const char* key) {
    engine.input().SetKey(key, true);
    Frames(1);
    engine.input().SetKey(key, false);
    Frames(1);
  }
  GameObject* Focused() { return events().selectedObject(); }

  MenuNavigation* navigation = nullptr;
  std::map<std::string, GameObject*> objects;
  std::string pressed;
};

TEST_F(MenuNavigationTest, ArrowsMoveTheFocusAndSubmitKeysPress) {
  Tap("RightArrow");  // shows the focus
  EXPECT_EQ(Focused(), objects["Left"]);
  Tap("RightArrow");
  EXPECT_EQ(Focused(), objects["Right"]);
  Tap("Return");
  Tap("GamepadA");
  EXPECT_EQ(pressed, "Right Right ");
}

TEST_F(MenuNavigationTest, BackKeysPressTheFirstBackButtonAPlayerCouldPress) {
  Tap("Escape");
  Tap("GamepadB");
  EXPECT_EQ(pressed, "Back Back ");
  objects["Back"]->SetActive(false);
  Tap("Escape");
  EXPECT_EQ(pressed, "Back Back ");
}

TEST_F(MenuNavigationTest, AHeldStickMovesOnceThenRepeats) {
  events().SetSelectedObject(objects["Right"]);
  engine.input().SetAxis("Horizontal", -0.9f);
  Frames(1);
  EXPECT_EQ(Focused(), objects["Left"]);
  events().SetSelectedObject(objects["Right"]);
  // With N = kRepeatDelay * 60, the stick has now been held for N - 1 frames, counting the one
  // that moved, and for N + 2 after the next three, so the repeat must fall between.
  Frames(static_cast<int>(MenuNavigation::kRepeatDelay * 60) - 2);
  EXPECT_EQ(Focused(), objects["Right"]) << "no repeat before the delay";
  Frames(3);
  EXPECT_EQ(Focused(), objects["Left"]);
  engine.input().SetAxis("Horizontal", 0);
}

TEST_F(MenuNavigationTest, InALevelTheKeysReachTheInterfaceOnlyOnceTimeHasStopped) {
  navigation->onlyWhileTimeStopped = true;
  Tap("RightArrow");
  Tap("Escape");
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_EQ(pressed, "");

  // The key that stops time (it opened a panel) does not also work the panel.
  engine.input().SetKey("Escape", true);
  engine.clock().SetTimeScale(0);
  Frames(1);
  engine.input().SetKey("Escape", false);
  Frames(1);
  EXPECT_EQ(pressed, "");
  Tap("Escape");
  EXPECT_EQ(pressed, "Back ");
  Tap("RightArrow");
  EXPECT_NE(Focused(), nullptr);

  engine.clock().SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(Focused(), nullptr) << "no focus shows while the game runs";
}

}  // namespace
}  // namespace gw
