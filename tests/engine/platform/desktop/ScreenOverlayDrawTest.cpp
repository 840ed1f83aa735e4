// A modal overlay through the real window: it is drawn over the interface, takes the clicks and
// keys, and pauses the game while it holds the screen.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/platform/desktop/TestDisplay.h"

namespace gw {
namespace {

// Shows one opaque red box at (10, 10), 100 by 50, and counts the clicks it receives. The test
// flips modal between frames, and the next Frame call passes it on.
class TestOverlay : public ScreenOverlay {
 public:
  bool modal = false;
  int clicks = 0;
  OverlayFrame Frame(int, int) override {
    OverlayFrame frame;
    frame.boxes.push_back({Rect(10, 10, 100, 50), Color(1, 0, 0, 1), "", 18, {}});
    frame.modal = modal;
    return frame;
  }
  void Click(float, float) override { ++clicks; }
};

// Counts pauses and resumes separately, so a notification repeated on each frame would show up as
// a count above 1.
class PauseProbe : public Component {
  GW_COMPONENT(PauseProbe)
 public:
  int paused = 0, resumed = 0;
  void OnApplicationPause(bool p) override { ++(p ? paused : resumed); }
};

// Opens a real window and runs an engine on it. The pieces depend on one another: the environment
// must be set before the window opens, and the engine uses the platform of the desktop runtime and
// the store, so both must outlive it.
class ScreenOverlayDrawTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    const test::EnvironmentList* display = test::TestDisplay::Get();
    // A skip here leaves SetUp early and the test body does not run, but TearDown still does, with
    // desktop and engine null.
    if (!display) GTEST_SKIP() << "neither SDL's offscreen driver nor Xvfb gives a window here";
    environment = std::make_unique<test::ScopedEnvironment>(*display);
    DesktopSettings settings;
    settings.window.width = kWidth;
    settings.window.height = kHeight;
    settings.audio = false;
    settings.assetDir = "/nonexistent";
    std::string error;
    desktop = DesktopRuntime::Open(settings, &error);
    ASSERT_TRUE(desktop) << error;
    engine = std::make_unique<Engine>(EngineConfig{&desktop->platform(), &store, 1});
    probe = engine->CreateObject("Probe")->AddComponent<PauseProbe>();
    desktop->SetOverlay(&overlay);
  }
  void TearDown() override {
    // The overlay is a member of the fixture and is detached before anything is torn down. The
    // engine goes before the desktop because it holds a pointer to the desktop's platform.
    if (desktop) desktop->SetOverlay(nullptr);
    engine.reset();
    desktop.reset();
  }
  // SDL_Event is a union, so only the part that matches the type is filled in. The position
  // matters for mouse events only; key events are always Space.
  void Push(Uint32 type, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
      e.key.keysym.scancode = SDL_SCANCODE_SPACE;
      e.key.keysym.sym = SDLK_SPACE;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    // SDL copies the event into its queue, so the local variable may go out of scope.
    SDL_PushEvent(&e);
  }
  // One turn of the main loop: queued events first, then the game step that sees them, then
  // drawing.
  void Frame() {
    desktop->PumpEvents(*engine, 1.0f / 60);
    engine->Step();
    desktop->Render(*engine);
  }

  MemoryStore store;
  std::unique_ptr<test::ScopedEnvironment> environment;
  std::unique_ptr<DesktopRuntime> desktop;
  std::unique_ptr<Engine> engine;
  PauseProbe* probe = nullptr;
  TestOverlay overlay;
};

TEST_F(ScreenOverlayDrawTest, AModalOverlayTakesTheInputAndPausesTheGameUntilItLetsGo) {
  Frame();
  RgbaImage frame = desktop->Capture();
  // The captured image has its bottom row first, so the window's row 20 is row 219 of the image.
  // The point (20, 20) lies inside the red box.
  const uint8_t* p = frame.at(20, kHeight - 1 - 20);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0) << "the overlay's box is drawn over the interface";

  Push(SDL_KEYDOWN);
  Frame();
  EXPECT_TRUE(engine->input().GetKey("Space")) << "not modal: the game has the keyboard";
  EXPECT_EQ(overlay.clicks, 0);

  overlay.modal = true;
  // Space is still down from the frame before, with no key-up sent, so becoming modal has to
  // release it.
  Push(SDL_MOUSEBUTTONDOWN, 50, 50);
  Frame();
  EXPECT_EQ(overlay.clicks, 1);
  EXPECT_FALSE(engine->input().GetKey("Space")) << "keys held are let go";
  EXPECT_FALSE(engine->input().GetKey("Mouse0")) << "the click was the overlay's";
  EXPECT_EQ(probe->paused, 1);
  // A fresh press while the overlay is modal must not reach the game either.
  Push(SDL_KEYDOWN);
  Frame();
  EXPECT_FALSE(engine->input().GetKey("Space"));

  overlay.modal = false;
  Frame();
  EXPECT_EQ(probe->resumed, 1);
  // Two modal frames gave one pause: the game is told on the change, not on each frame.
  EXPECT_EQ(probe->paused, 1);
}

}  // namespace
}  // namespace gw
