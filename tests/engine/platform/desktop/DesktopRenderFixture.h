#pragma once

// A window, its renderers and an engine with a canvas, for tests that draw small scenes and read
// the pixels back. Skips where no display can be had.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/runtime/Engine.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/platform/desktop/TestDisplay.h"

namespace gw::test {

struct Pixel {
  int r, g, b;
  int Sum() const { return r + g + b; }
};

class DesktopRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    const test::EnvironmentList* display = test::TestDisplay::Get();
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
    canvasObject = engine->CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override {
    engine.reset();
    desktop.reset();
  }

  // An interface object at `rect` (pixels, origin bottom left) on the canvas.
  GameObject* Widget(const char* name, Rect rect, GameObject* parent = nullptr) {
    GameObject* o = engine->CreateObject(name, parent ? parent : canvasObject);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {rect.x, rect.y};
    rt->sizeDelta = {rect.width, rect.height};
    return o;
  }

  // Steps a frame, draws it and reads it back.
  void Draw() {
    engine->Step();
    desktop->Render(*engine);
    frame = desktop->Capture();
  }
  // y counts from the bottom, as the interface does.
  Pixel At(int x, int y) const {
    const uint8_t* p = frame.at(x, kHeight - 1 - y);
    return {p[0], p[1], p[2]};
  }

  MemoryStore store;
  std::unique_ptr<test::ScopedEnvironment> environment;
  std::unique_ptr<DesktopRuntime> desktop;
  std::unique_ptr<Engine> engine;
  GameObject* canvasObject = nullptr;
  RgbaImage frame;
};

}  // namespace gw::test
