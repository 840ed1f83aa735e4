// The world's kept picture, through the real window: put back only while every input of the
// world's drawing stays the same, and then the very pixels a fresh drawing gives.

#include "engine/platform/desktop/WorldPicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/core/Transform.h"
#include "engine/runtime/GraphicsPrefs.h"
#include "engine/scene/BlobShadow.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Shape.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/desktop/DesktopRenderFixture.h"

namespace gw {
namespace {

using Source = SceneRenderer::WorldSource;

// A lit level with a see-through shape, a blob shadow, the sun's shadow on the
// ground (from the medium quality up), fog, a designer overlay and a panel's dimmed backdrop.
class WorldPictureTest : public test::DesktopRenderTest {
 protected:
  void SetUp() override {
    DesktopRenderTest::SetUp();
    // A skip or fatal failure in the base's SetUp returns only from that function, so it has to be
    // checked here before the engine is touched.
    if (IsSkipped() || HasFatalFailure()) return;
    cameraObject = engine->CreateObject("Camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = {0.2f, 0.3f, 0.6f, 1};
    engine->CreateObject("Sun")->AddComponent<Light>()->transform().SetLocalRotation(
        Quaternion::Euler(40, 30, 0));
    auto* look = engine->CreateObject("Look")->AddComponent<RenderSettings>();
    look->fogStart = 2;
    look->fogEnd = 30;
    GameObject* ground = engine->CreateObject("Ground");
    ground->transform().SetLocalPosition({0, -0.5f, 0});
    Shape* floor = ground->AddComponent<Shape>();
    floor->kind = ShapeKind::Plane;
    floor->size = {40, 1, 40};
    boxObject = engine->CreateObject("Box");
    boxObject->transform().SetLocalPosition({-1, 0, 6});
    box = boxObject->AddComponent<Shape>();
    box->color = {0.9f, 0.2f, 0.1f, 1};
    boxObject->AddComponent<BlobShadow>();
    GameObject* glass = engine->CreateObject("Glass");
    glass->transform().SetLocalPosition({0.5f, 0, 4});
    glass->AddComponent<Shape>()->color = {0.2f, 0.9f, 0.3f, 0.5f};
    // Registering the overlay does not rely on it being shown: it is switched on by name below,
    // and a later test switches it off by the same name.
    DebugDraw::Of(*engine).Register("test", [](World&, DebugDraw::Geometry& g) {
      g.lines.push_back({{-2, -1, 5}, {2, 1, 5}, Color(1, 1, 0, 1)});
    });
    DebugDraw::Of(*engine).SetEnabled("test", true);
    // Starting at -10 and being 20 larger than the window, the backdrop reaches 10 past every edge
    // and so covers the whole view. Its colour and alpha count among the world's inputs.
    backdrop = Widget("Backdrop", Rect(-10, -10, kWidth + 20, kHeight + 20))->AddComponent<Image>();
    backdrop->color = {0, 0, 0.1f, 0.4f};
    Widget("Button", Rect(100, 20, 80, 40))->AddComponent<Image>()->color = {1, 1, 1, 1};
  }

  // Draws one frame, leaving its pixels in frame, and tells how the world got into it. The source
  // is that of the latest rendering, so it must be read before anything else is drawn.
  Source DrawnFrom() {
    Draw();
    return desktop->sceneRenderer().lastSource();
  }
  // Frames until the world is put back (at most three: drawn, kept, put back); its pixels then.
  RgbaImage Settled() {
    // Starting from Drawn lets the loop run at least once; it stops at the first restored frame,
    // so a world that is already settled costs a single frame.
    Source source = Source::Drawn;
    for (int i = 0; i < 3 && source != Source::Restored; ++i) source = DrawnFrom();
    EXPECT_EQ(source, Source::Restored);
    return frame;
  }

  // Kept so that the tests can alter the scene after it is built.
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  GameObject* boxObject = nullptr;
  Shape* box = nullptr;
  Image* backdrop = nullptr;
};

TEST_F(WorldPictureTest, AFramePutBackFromThePictureEqualsAFreshlyDrawnOne) {
  // Setting a new quality also makes the first frame of each round a drawn one, since the picture
  // kept in the round before no longer fits.
  for (int quality : {0, 1, 2}) {
    store.SetInt(GraphicsPrefs::kQuality, quality);
    ASSERT_EQ(DrawnFrom(), Source::Drawn) << "quality " << quality;
    // A copy is needed because the next Draw replaces the contents of frame.
    RgbaImage fresh = frame;
    ASSERT_EQ(DrawnFrom(), Source::Kept);
    EXPECT_EQ(frame.pixels, fresh.pixels) << "quality " << quality;
    ASSERT_EQ(DrawnFrom(), Source::Restored);
    EXPECT_EQ(frame.pixels, fresh.pixels) << "quality " << quality;
    // Putting the picture back must cost no draw calls for the world; equal pixels alone would not
    // show that.
    EXPECT_EQ(desktop->sceneRenderer().lastDrawCalls(), 0);
  }
}

TEST_F(WorldPictureTest, AnyChangeOfTheWorldsInputsDrawsItAfresh) {
  using Change = std::function<void()>;
  // The changes are not undone, so each row starts from the scene the earlier rows left. A new row
  // must set a value that differs from the one in force then, and must not hide what later rows
  // alter.
  const std::vector<std::pair<std::string, Change>> changes = {
      {"a shape moved",
       [&] {
         boxObject->transform().SetLocalPosition({-1.2f, 0, 6});
       }},
      {"a colour changed", [&] { box->color.g = 0.6f; }},
      {"the camera turned",
       [&] { cameraObject->transform().SetLocalRotation(Quaternion::Euler(0, 3, 0)); }},
      {"the backdrop's amount", [&] { backdrop->color.a = 0.6f; }},
      {"the backdrop's colour", [&] { backdrop->color.r = 0.5f; }},
      {"the quality", [&] { store.SetInt(GraphicsPrefs::kQuality, 1); }},
      {"the field of view", [&] { camera->fieldOfView = 50; }},
      {"the overlay switched off", [&] { DebugDraw::Of(*engine).SetEnabled("test", false); }},
  };
  for (const auto& [name, change] : changes) {
    // The world has to be put back first: only then does a drawn frame after the change prove that
    // the change caused it.
    RgbaImage before = Settled();
    change();
    EXPECT_EQ(DrawnFrom(), Source::Drawn) << name;
    // The change must be visible, or the comparison below would also pass with an outdated
    // picture.
    EXPECT_NE(frame.pixels, before.pixels) << name;
    RgbaImage fresh = frame;
    EXPECT_EQ(Settled().pixels, fresh.pixels) << name;
  }
}

TEST_F(WorldPictureTest, ANewWindowSizeDrawsTheWorldAfresh) {
  SceneRenderer& scene = desktop->sceneRenderer();
  // Rendering directly, without Draw, lets the test choose the size. The three calls draw, keep
  // and put back.
  for (int i = 0; i < 3; ++i) scene.Render(*engine, kWidth, kHeight);
  EXPECT_EQ(scene.lastSource(), Source::Restored);
  // Only the width changes, so a check of the height alone would not be enough.
  scene.Render(*engine, kWidth / 2, kHeight);
  EXPECT_EQ(scene.lastSource(), Source::Drawn);
  scene.Render(*engine, kWidth / 2, kHeight);
  scene.Render(*engine, kWidth / 2, kHeight);
  EXPECT_EQ(scene.lastSource(), Source::Restored);
  // The first size was seen before, yet it is drawn again: its picture does not survive the change
  // to another size.
  scene.Render(*engine, kWidth, kHeight);
  EXPECT_EQ(scene.lastSource(), Source::Drawn);
}

// A canvas drawn behind a camera's view is depth-tested against the world; a picture has no
// depth, so such a frame keeps the world drawn.
TEST_F(WorldPictureTest, AnInterfaceBehindTheWorldKeepsItDrawn) {
  canvasObject->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvasObject->GetComponent<Canvas>()->SetWorldCamera(camera);
  // Four frames are one more than an unchanged world normally needs to be put back, so neither
  // keeping nor putting back may start here.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(DrawnFrom(), Source::Drawn);
  RgbaImage drawn = frame;
  canvasObject->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  // Settled itself checks that the world can be put back again in the overlay mode; its result is
  // also left in frame, which the next line reads.
  Settled();
  EXPECT_NE(frame.pixels, drawn.pixels) << "the canvas now lies over the world";
}

}  // namespace
}  // namespace gw
