// Draws small scenes through the real window, context and renderers, and reads the pixels back.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/platform/desktop/EdgeGlow.h"
#include "engine/platform/desktop/LoadingBar.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GraphicsPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Shape.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/desktop/DesktopRenderFixture.h"

namespace gw {
namespace {

using test::DesktopRenderTest;
using test::Pixel;

TEST_F(DesktopRenderTest, TheCameraClearsToItsBackgroundAndDrawsLitShapes) {
  Draw();
  EXPECT_EQ(At(10, 10).Sum(), 0);  // no camera: black

  GameObject* camera = engine->CreateObject("Camera");
  camera->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
  GameObject* box = engine->CreateObject("Box");
  box->transform().SetLocalPosition({0, 0, 5});
  Shape* shape = box->AddComponent<Shape>();
  shape->color = {1, 0, 0, 1};
  Draw();
  EXPECT_EQ(At(10, 10).b, 255);
  Pixel ambientOnly = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(ambientOnly.r, 0);
  EXPECT_EQ(ambientOnly.b, 0);

  // A sun shining along +z lights the face turned to the camera.
  engine->CreateObject("Sun")->AddComponent<Light>();
  Draw();
  Pixel lit = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(lit.r, ambientOnly.r + 100);
  EXPECT_EQ(lit.g, 0);
  EXPECT_EQ(desktop->sceneRenderer().lastShapeCount(), 1u);
}

// A cut-scene's camera over the player's: the screen shows the cut-scene's view alone, its own
// background where it sees nothing, not the player's view showing through.
TEST_F(DesktopRenderTest, TheTopmostCameraHidesTheCamerasUnderIt) {
  GameObject* player = engine->CreateObject("Player camera");
  player->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
  GameObject* box = engine->CreateObject("Box");
  box->transform().SetLocalPosition({0, 0, 5});
  box->AddComponent<Shape>()->color = {1, 0, 0, 1};
  GameObject* ride = engine->CreateObject("Ride camera");
  Camera* rideCamera = ride->AddComponent<Camera>();
  rideCamera->backgroundColor = {0, 1, 0, 1};
  rideCamera->depth = 1;
  ride->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));  // looking away from the box
  Draw();
  for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2}, std::pair{10, 10}}) {
    Pixel p = At(x, y);
    EXPECT_EQ(p.r, 0) << x << "," << y;
    EXPECT_EQ(p.g, 255) << x << "," << y;
    EXPECT_EQ(p.b, 0) << x << "," << y;
  }
  EXPECT_EQ(desktop->sceneRenderer().lastShapeCount(), 1u);

  ride->SetActive(false);  // the cut-scene ends: the player's view again
  Draw();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 0);
  EXPECT_EQ(At(10, 10).b, 255);
}

// A scene with sky and fog: the sky replaces the camera's background, brighter towards the
// horizon and blue above (at the low quality only the horizon's haze), and a far shape fades
// into the horizon's colour.
TEST_F(DesktopRenderTest, TheSkyAndTheFogOfTheScenesSettingsAreDrawn) {
  store.SetInt(GraphicsPrefs::kQuality, 1);
  GameObject* camera = engine->CreateObject("Camera");
  camera->AddComponent<Camera>()->backgroundColor = {1, 0, 0, 1};
  auto* settings = engine->CreateObject("Look")->AddComponent<RenderSettings>();
  settings->sky = true;
  settings->skyTopColor = {0, 0, 1, 1};
  settings->skyHorizonColor = {0, 1, 0, 1};
  settings->fogStart = 10;
  settings->fogEnd = 40;
  auto box = [&](float z) {
    GameObject* o = engine->CreateObject("Box");
    o->transform().SetLocalPosition({0, 0, z});
    o->transform().SetLocalScale({z / 5, z / 5, 1});  // the same size on screen
    o->AddComponent<Shape>()->color = {1, 1, 1, 1};
    return o;
  };
  GameObject* near = box(5);
  Draw();
  Pixel top = At(kWidth / 2, kHeight - 2), middle = At(10, kHeight / 2);
  EXPECT_EQ(top.r, 0) << "the camera's background is covered by the sky";
  EXPECT_GT(top.b, top.g);
  EXPECT_GT(middle.g, middle.b) << "the horizon's colour at eye height";
  Pixel clear = At(kWidth / 2, kHeight / 2);
  store.SetInt(GraphicsPrefs::kQuality, 0);
  Draw();
  EXPECT_EQ(At(kWidth / 2, kHeight - 2).g, 255) << "the haze at the low quality";
  EXPECT_EQ(At(kWidth / 2, kHeight - 2).b, 0);
  near->SetActive(false);
  box(60);
  Draw();
  Pixel fogged = At(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(fogged.g, 255, 2) << "past the fog's end only the horizon's colour is left";
  EXPECT_LT(fogged.r, 3);
  EXPECT_GT(clear.r, 20) << "near shapes keep their own colour";
}

// From the medium quality up a box over the ground casts the sun's shadow on it; at the low
// level only blob shadows remain.
TEST_F(DesktopRenderTest, TheSunCastsShadowsFromTheMediumQualityUp) {
  GameObject* camera = engine->CreateObject("Camera");
  camera->AddComponent<Camera>();
  camera->transform().SetLocalPosition({0, 6, -6});
  camera->transform().SetLocalRotation(Quaternion::Euler(45, 0, 0));
  GameObject* sun = engine->CreateObject("Sun");
  sun->AddComponent<Light>();
  sun->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));  // straight down
  GameObject* ground = engine->CreateObject("Ground");
  Shape* plane = ground->AddComponent<Shape>();
  plane->kind = ShapeKind::Plane;
  plane->size = {40, 1, 40};
  plane->material = SurfaceMaterial::Plain;
  GameObject* roof = engine->CreateObject("Roof");
  roof->transform().SetLocalPosition({-3, 2, 0});
  roof->AddComponent<Shape>()->size = {2, 0.2f, 2};
  // The ground under the roof, and ground in the open beside it, on screen.
  Matrix4 view = Matrix4::View(camera->transform().position(), camera->transform().rotation());
  Matrix4 toScreen =
      Matrix4::Perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 1000) * view;
  auto screen = [&](Vector3 p) {
    Vector3 ndc = toScreen.TransformPoint(p);
    return std::pair<int, int>{static_cast<int>((ndc.x + 1) / 2 * kWidth),
                               static_cast<int>((ndc.y + 1) / 2 * kHeight)};
  };
  auto [ux, uy] = screen({-3, 0, 0});
  auto [ox, oy] = screen({3, 0, 0});
  for (int quality : {0, 1, 2}) {
    store.SetInt(GraphicsPrefs::kQuality, quality);
    Draw();
    EXPECT_EQ(static_cast<int>(desktop->sceneRenderer().quality()), quality);
    int under = At(ux, uy).Sum(), open = At(ox, oy).Sum();
    if (quality == 0)
      EXPECT_NEAR(under, open, 6) << "no shadow map at the low level";
    else
      EXPECT_LT(under, open * 2 / 3) << "quality " << quality;
  }
}

TEST_F(DesktopRenderTest, TheStoredFieldOfViewWidensTheMainCamerasView) {
  GameObject* camera = engine->CreateObject("Camera");
  camera->tag = "MainCamera";
  Camera* view = camera->AddComponent<Camera>();
  view->fieldOfView = 60;
  view->backgroundColor = Color::Black();
  GameObject* box = engine->CreateObject("Box");
  box->transform().SetLocalPosition({0, 0, 5});
  box->AddComponent<Shape>()->material = SurfaceMaterial::Plain;
  engine->CreateObject("Sun")->AddComponent<Light>();
  auto litWidth = [&] {
    int lit = 0;
    for (int x = 0; x < kWidth; ++x) lit += At(x, kHeight / 2).Sum() > 0;
    return lit;
  };
  Draw();
  int narrow = litWidth();
  store.SetFloat(GraphicsPrefs::kFieldOfView, 90);
  Draw();
  EXPECT_LT(litWidth(), narrow * 3 / 4) << "a wider view shows the box smaller";
}

TEST_F(DesktopRenderTest, FilledImagesShowTheirAmountAndGroupsFadeThem) {
  GameObject* bar = Widget("Bar", Rect(100, 100, 200, 40));
  Image* image = bar->AddComponent<Image>();
  image->color = {0, 1, 0, 1};
  image->type = ImageType::Filled;
  image->SetFillAmount(0.25f);
  Draw();
  EXPECT_EQ(At(120, 120).g, 255);
  EXPECT_EQ(At(200, 120).g, 0);

  image->fillMethod = FillMethod::Radial360;
  image->SetFillAmount(0.5f);  // clockwise from the top: the right half
  Draw();
  EXPECT_EQ(At(280, 120).g, 255);
  EXPECT_EQ(At(120, 120).g, 0);

  bar->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Draw();
  EXPECT_NEAR(At(280, 120).g, 128, 2);
}

// A panel's backdrop over the whole screen is mixed into what lies beneath instead of blended
// over it: the world, earlier widgets and later ones must look as if it had been blended.
TEST_F(DesktopRenderTest, AScreenWideBackdropDimsTheWorldAndEarlierWidgetsOnly) {
  GameObject* camera = engine->CreateObject("Camera");
  camera->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
  GameObject* box = engine->CreateObject("Box");
  box->transform().SetLocalPosition({0, 0, 5});
  box->AddComponent<Shape>()->color = {1, 0, 0, 1};
  Widget("Hud", Rect(20, 20, 40, 40))->AddComponent<Image>()->color = {0, 1, 0, 1};
  Image* backdrop =
      Widget("Backdrop", Rect(-10, -10, kWidth + 20, kHeight + 20))->AddComponent<Image>();
  backdrop->color = {1, 1, 1, 0};
  Widget("Button", Rect(100, 20, 40, 40))->AddComponent<Image>()->color = {1, 0, 0, 1};
  Draw();
  Pixel world = At(kWidth / 2, kHeight / 2);

  backdrop->color = {1, 1, 1, 0.5f};
  Draw();
  EXPECT_NEAR(At(10, kHeight - 10).b, 255, 1);  // the sky: blue mixed with white
  EXPECT_NEAR(At(10, kHeight - 10).r, 128, 2);
  EXPECT_NEAR(At(kWidth / 2, kHeight / 2).r, (world.r + 255) / 2, 2);
  EXPECT_NEAR(At(40, 40).g, 255, 1);  // the widget beneath: green mixed with white
  EXPECT_NEAR(At(40, 40).r, 128, 2);
  Pixel above = At(120, 40);  // the widget above keeps its colour
  EXPECT_EQ(above.r, 255);
  EXPECT_EQ(above.g, 0);

  backdrop->color = {0.2f, 0.2f, 0.2f, 1};  // opaque: nothing beneath shows
  Draw();
  EXPECT_NEAR(At(kWidth / 2, kHeight / 2).r, 51, 1);
  EXPECT_NEAR(At(40, 40).g, 51, 1);
  EXPECT_EQ(At(120, 40).r, 255);
}

// A stretched picture with a transparent middle is drawn as the frame around it: each pixel is
// blended once, as the whole picture would blend it, and the middle shows what lies beneath.
TEST_F(DesktopRenderTest, APictureWithAClearMiddleBlendsEachPixelOnceAndLeavesTheMiddle) {
  constexpr int kSide = 32, kX0 = 6, kX1 = 21, kY0 = 9, kY1 = 26;  // off the centre: rows down
  RgbaImage glow;
  glow.width = glow.height = kSide;
  glow.pixels.assign(kSide * kSide * 4, 255);
  auto clear = [&](int x, int y) { return x >= kX0 && x <= kX1 && y >= kY0 && y <= kY1; };
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) glow.pixels[(y * kSide + x) * 4 + 3] = clear(x, y) ? 0 : 128;
  desktop->uiRenderer().pictures().SetMaker(
      [&](const std::string& name) -> std::optional<RgbaImage> {
        if (name == "glow") return glow;
        return std::nullopt;
      });
  engine->CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
  Image* image = Widget("Glow", Rect(0, 0, kWidth, kHeight))->AddComponent<Image>();
  image->sprite = Sprite("glow");
  Draw();

  int blendedOnce = 0, untouched = 0;
  for (int py = 0; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px) {
      // The texels a bilinear read at the pixel's centre mixes (rows from the top).
      float cx = (static_cast<float>(px) + 0.5f) / kWidth * kSide - 0.5f;
      float cy = (1 - (static_cast<float>(py) + 0.5f) / kHeight) * kSide - 0.5f;
      int x0 = std::clamp(static_cast<int>(std::floor(cx)), 0, kSide - 1);
      int y0 = std::clamp(static_cast<int>(std::floor(cy)), 0, kSide - 1);
      int x1 = std::min(x0 + 1, kSide - 1), y1 = std::min(y0 + 1, kSide - 1);
      int clearOnes = clear(x0, y0) + clear(x1, y0) + clear(x0, y1) + clear(x1, y1);
      Pixel p = At(px, py);
      ASSERT_LE(p.r, 129) << "blended twice at " << px << ", " << py;
      if (clearOnes == 0) {
        ASSERT_NEAR(p.r, 128, 1) << "not blended at " << px << ", " << py;
        ++blendedOnce;
      } else if (clearOnes == 4) {
        ASSERT_EQ(p.r, 0) << "the middle is not what lies beneath at " << px << ", " << py;
        ++untouched;
      }
    }
  EXPECT_GT(blendedOnce, kWidth * kHeight / 2);
  EXPECT_GT(untouched, kWidth * kHeight / 5);
}

// A picture the maker drew of an edge glow is computed where it is drawn: the same look as
// the picture read and stretched, to the rounding of its 8-bit alpha, and a clear middle.
TEST_F(DesktopRenderTest, AnEdgeGlowIsComputedAsItsPictureShowsIt) {
  constexpr int kSide = 64;
  const EdgeGlow shape{0.5f, 1.1f};
  RgbaImage glow;
  glow.width = glow.height = kSide;
  glow.pixels.assign(kSide * kSide * 4, 255);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1;
      float v = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
      glow.pixels[(y * kSide + x) * 4 + 3] = static_cast<uint8_t>(EdgeGlowAlpha(shape, u, v) * 255);
    }
  PictureLibrary& pictures = desktop->uiRenderer().pictures();
  pictures.SetMaker([&](const std::string&) -> std::optional<RgbaImage> { return glow; });
  pictures.SetGlow("computed", shape);
  engine->CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0.5f, 1};
  Image* image = Widget("Glow", Rect(0, 0, kWidth, kHeight))->AddComponent<Image>();
  image->color = {1, 0.5f, 0, 0.8f};
  image->sprite = Sprite("read");
  Draw();
  RgbaImage read = frame;
  image->sprite = Sprite("computed");
  Draw();

  // The outer half texel of the picture reads its edge texels unchanged: left out.
  int glowing = 0;
  for (int py = kHeight / kSide / 2 + 1; py < kHeight - kHeight / kSide / 2 - 1; ++py)
    for (int px = kWidth / kSide / 2 + 1; px < kWidth - kWidth / kSide / 2 - 1; ++px) {
      Pixel p = At(px, py);
      const uint8_t* q = read.at(px, kHeight - 1 - py);
      ASSERT_LE(std::max({std::abs(p.r - q[0]), std::abs(p.g - q[1]), std::abs(p.b - q[2])}), 2)
          << "at " << px << ", " << py;
      if (p.r > 100) ++glowing;
    }
  EXPECT_GT(glowing, kWidth * kHeight / 4);
  EXPECT_TRUE(pictures.Get("computed").glow);
  EXPECT_FALSE(pictures.Get("read").glow);
  Pixel middle = At(kWidth / 2, kHeight / 2);
  EXPECT_EQ(middle.r, 0);
  EXPECT_EQ(middle.b, 128);
}

TEST_F(DesktopRenderTest, ButtonsLookHoveredAndPressed) {
  GameObject* o = Widget("Button", Rect(200, 150, 160, 60));
  o->AddComponent<Image>()->color = {1, 1, 1, 1};
  Button* button = o->AddComponent<Button>();
  button->highlightedColor = {0.5f, 1, 1, 1};
  button->pressedColor = {0.2f, 0.2f, 0.2f, 1};
  Draw();
  EXPECT_EQ(At(210, 160).r, 255);
  engine->events().PointerMove({280, 180});
  Draw();
  EXPECT_NEAR(At(210, 160).r, 128, 2);
  engine->events().PointerDown({280, 180});
  Draw();
  EXPECT_NEAR(At(210, 160).r, 37, 2);  // the pressed tint, and the pressed face sinks it
  button->SetInteractable(false);
  Draw();
  EXPECT_NEAR(At(210, 160).r, 199 / 2, 3);  // the disabled colour, half transparent over black
}

TEST_F(DesktopRenderTest, ACanvasDrawnByACameraLiesBehindWhatThatCameraSees) {
  GameObject* cameraObject = engine->CreateObject("Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  GameObject* box = engine->CreateObject("Weapon");
  box->transform().SetLocalPosition({0, 0, 5});
  box->AddComponent<Shape>()->color = {1, 0, 0, 1};
  Canvas* canvas = canvasObject->GetComponent<Canvas>();
  GameObject* backdrop = Widget("Backdrop", Rect(0, 0, kWidth, kHeight));
  backdrop->AddComponent<Image>()->color = {0, 1, 0, 1};
  Draw();
  EXPECT_EQ(At(kWidth / 2, kHeight / 2).g, 255) << "an overlay hides the world";

  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  Draw();
  Pixel model = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(model.r, 0) << "the model stands in front of the menu";
  EXPECT_EQ(model.g, 0);
  EXPECT_EQ(At(10, 10).g, 255) << "and the menu fills the rest";

  cameraObject->SetActive(false);  // without its camera the canvas is an overlay again
  Draw();
  EXPECT_EQ(At(kWidth / 2, kHeight / 2).g, 255);
}

TEST_F(DesktopRenderTest, TheLoadingBarIsDrawnOverTheFrame) {
  Draw();
  OverlayFrame bar = LoadingBarFrame(0.5f, kWidth, kHeight);
  desktop->uiRenderer().DrawOverlay(bar, kWidth, kHeight);
  frame = desktop->Capture();
  const Rect& fill = bar.boxes[1].rect;
  Pixel filled = At(static_cast<int>(fill.center().x), static_cast<int>(fill.center().y));
  Pixel beyond = At(static_cast<int>(fill.xMax() + 10), static_cast<int>(fill.center().y));
  EXPECT_GT(filled.g, 150);
  EXPECT_LT(beyond.g, 60) << "the empty part of the track";
}

TEST_F(DesktopRenderTest, TextIsDrawnAndTheFocusedFieldShowsItsCaret) {
  GameObject* label = Widget("Coins", Rect(20, 300, 200, 40));
  Text* coins = label->AddComponent<Text>();
  coins->text = "1250";
  coins->fontSize = 30;
  coins->color = {1, 1, 0, 1};
  GameObject* fieldObject = Widget("Field", Rect(20, 100, 300, 40));
  InputField* field = fieldObject->AddComponent<InputField>();
  GameObject* textObject = Widget("Text", Rect(20, 100, 300, 40));
  Text* shown = textObject->AddComponent<Text>();
  shown->fontSize = 24;
  shown->color = {1, 1, 1, 1};
  shown->alignment = TextAnchor::MiddleLeft;
  field->textComponent = shown;
  field->SetText("ab");
  Draw();
  int yellow = 0;
  for (int y = 300; y < 340; ++y)
    for (int x = 20; x < 220; ++x)
      yellow += At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b < 60;
  EXPECT_GT(yellow, 100);

  // The caret: a thin upright bar after "ab", on for the first half of each second.
  RgbaImage unfocused = frame;
  field->ActivateInputField();
  Draw();
  ASSERT_LT(std::fmod(engine->clock().unscaledTime(), 1.0), 0.5);
  int changed = 0, minX = kWidth, maxX = -1;
  for (int y = 100; y < 140; ++y)
    for (int x = 20; x < 320; ++x) {
      const uint8_t* before = unfocused.at(x, kHeight - 1 - y);
      if (At(x, y).Sum() == before[0] + before[1] + before[2]) continue;
      ++changed;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
    }
  EXPECT_GE(changed, 15);
  EXPECT_LE(maxX - minX, 3);
  EXPECT_GT(minX, 30);
  while (std::fmod(engine->clock().unscaledTime(), 1.0) < 0.5) engine->Step();
  Draw();
  EXPECT_EQ(frame.pixels, unfocused.pixels);
}

class TestOverlay : public ScreenOverlay {
 public:
  bool modal = false;
  bool layer = false;  // a full-screen layer beneath the box, as an ad has
  int clicks = 0;
  OverlayFrame Frame(int width, int height) override {
    OverlayFrame frame;
    if (layer)
      frame.boxes.push_back({Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                             Color(0, 0, 1, 1),
                             "",
                             18,
                             {}});
    frame.boxes.push_back({Rect(10, 10, 100, 50), Color(1, 0, 0, 1), "", 18, {}});
    frame.modal = modal;
    return frame;
  }
  void Click(float, float) override { ++clicks; }
};

class PauseProbe : public Component {
  GW_COMPONENT(PauseProbe)
 public:
  int paused = 0, resumed = 0;
  void OnApplicationPause(bool p) override { ++(p ? paused : resumed); }
};

void PushInput(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_KEYDOWN) {
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    e.key.keysym.sym = SDLK_SPACE;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = e.button.y = 50;
  }
  SDL_PushEvent(&e);
}

TEST_F(DesktopRenderTest, AModalOverlayIsDrawnTakesTheInputAndPausesTheGameUntilItLetsGo) {
  TestOverlay overlay;
  desktop->SetOverlay(&overlay);
  auto* probe = engine->CreateObject("Probe")->AddComponent<PauseProbe>();
  auto frameWithInput = [&] {
    desktop->PumpEvents(*engine, 1.0f / 60);
    Draw();
  };
  frameWithInput();
  EXPECT_EQ(At(20, 20).r, 255);
  EXPECT_EQ(At(20, 20).g, 0) << "the overlay's box lies over the interface";
  PushInput(SDL_KEYDOWN);
  frameWithInput();
  EXPECT_TRUE(engine->input().GetKey("Space")) << "not modal: the game has the keyboard";

  overlay.modal = true;
  PushInput(SDL_MOUSEBUTTONDOWN);
  frameWithInput();
  EXPECT_EQ(overlay.clicks, 1);
  EXPECT_FALSE(engine->input().GetKey("Space")) << "what was held is let go";
  EXPECT_FALSE(engine->input().GetKey("Mouse0")) << "the click was the overlay's";
  EXPECT_EQ(probe->paused, 1);
  PushInput(SDL_KEYDOWN);
  frameWithInput();
  EXPECT_FALSE(engine->input().GetKey("Space"));

  overlay.modal = false;
  frameWithInput();
  EXPECT_EQ(probe->resumed, 1);
  EXPECT_EQ(probe->paused, 1);
  desktop->SetOverlay(nullptr);
}

// The world is drawn before the overlay: a screen-wide box of it is drawn as it stands, not taken
// for the interface's backdrop.
TEST_F(DesktopRenderTest, AnOverlayLayerOverTheWholeScreenIsDrawn) {
  TestOverlay overlay;
  overlay.layer = true;
  desktop->SetOverlay(&overlay);
  Draw();
  EXPECT_EQ(At(kWidth / 2, kHeight / 2).b, 255);
  EXPECT_EQ(At(kWidth / 2, kHeight / 2).r, 0);
  EXPECT_EQ(At(20, 20).r, 255) << "the box over the layer";
  desktop->SetOverlay(nullptr);
}

}  // namespace
}  // namespace gw
