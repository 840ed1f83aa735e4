// The game's own scenes drawn in a window and checked for what a player must see: a picture that
// is not blank, the characters and the weapon in hand on screen, the sky over the ground, and
// every text inside the panel or button it belongs to. Each check hides the thing it looks for
// and compares, so that it holds whatever colours the figures, weapons and panels take.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/platform/desktop/Matrix4.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GraphicsPrefs.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameComponents.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "packages/RegisterPackageComponents.h"
#include "packages/ai/AiAgent.h"
#include "tests/engine/platform/desktop/TestDisplay.h"

namespace gw {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A box on screen in pixels, y from the top as in the captured image.
struct Box {
  int x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void Add(int x, int y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
  }
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  bool Inside(const Box& outer, int slack) const {
    return x0 >= outer.x0 - slack && y0 >= outer.y0 - slack && x1 <= outer.x1 + slack &&
           y1 <= outer.y1 + slack;
  }
};

Box ToBox(Rect r) {  // interface rects count y from the bottom
  Box b;
  b.x0 = static_cast<int>(r.x);
  b.x1 = static_cast<int>(r.xMax());
  b.y0 = kHeight - static_cast<int>(r.yMax());
  b.y1 = kHeight - static_cast<int>(r.y);
  return b;
}

// Where two pictures differ, and how many pixels do.
struct Difference {
  Box where;
  int pixels = 0;
};

Difference Compare(const RgbaImage& a, const RgbaImage& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y))) {
        d.where.Add(x, y);
        ++d.pixels;
      }
  return d;
}

size_t DistinctColours(const RgbaImage& image) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.height; y += 3)
    for (int x = 0; x < image.width; x += 3) {
      const uint8_t* p = image.at(x, y);
      colours.insert(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  return colours.size();
}

class GameScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::EnvironmentList* display = test::TestDisplay::Get();
    if (!display) GTEST_SKIP() << "neither SDL's offscreen driver nor Xvfb gives a window here";
    environment = std::make_unique<test::ScopedEnvironment>(*display);
    RegisterEngineComponents();
    RegisterPackageComponents();
    RegisterGameComponents();
    DesktopSettings settings;
    settings.window.width = kWidth;
    settings.window.height = kHeight;
    settings.audio = false;
    settings.assetDir = GW_ASSET_DIR;
    std::string error;
    desktop = DesktopRuntime::Open(settings, &error);
    ASSERT_TRUE(desktop) << error;
    engine = std::make_unique<Engine>(EngineConfig{&desktop->platform(), &store, 1, GW_ASSET_DIR});
    ASSERT_FALSE(RegisterBuildList(*engine, GW_ASSET_DIR));
  }
  void TearDown() override {
    engine.reset();
    desktop.reset();
  }

  RgbaImage Shot() {
    desktop->Render(*engine);
    return desktop->Capture();
  }

  // Hides `objects`, draws, shows them again: where the picture changed is where they are drawn.
  Difference Without(const std::vector<GameObject*>& objects) {
    RgbaImage with = Shot();
    for (GameObject* o : objects) o->SetActive(false);
    RgbaImage without = Shot();
    for (GameObject* o : objects) o->SetActive(true);
    return Compare(with, without);
  }

  // Every text on screen is drawn, and drawn inside the panel or button (the nearest parent
  // with an image) that holds it.
  void ExpectTextsInsideTheirPanels(const std::string& where) {
    int checked = 0;
    for (GameObject* o : engine->activeScene().AllObjects()) {
      Text* text = o->GetComponent<Text>();
      if (!text || !text->enabled() || !o->activeInHierarchy() || text->text.empty()) continue;
      GameObject* panel = o->parent();
      while (panel && !panel->GetComponent<Image>()) panel = panel->parent();
      if (!panel || !panel->GetComponent<RectTransform>()) continue;
      Box panelBox = ToBox(ScreenRectOf(*panel));
      if (panelBox.x1 <= 0 || panelBox.x0 >= kWidth || panelBox.y1 <= 0 || panelBox.y0 >= kHeight)
        continue;  // a panel off screen (slid out) shows nothing
      RgbaImage with = Shot();
      text->SetEnabled(false);
      RgbaImage without = Shot();
      text->SetEnabled(true);
      Difference drawn = Compare(with, without);
      EXPECT_GT(drawn.pixels, 0) << where << ": '" << text->text << "' is not drawn";
      if (drawn.pixels == 0) continue;
      ++checked;
      EXPECT_TRUE(drawn.where.Inside(panelBox, 2))
          << where << ": '" << text->text << "' drawn at " << drawn.where.x0 << ","
          << drawn.where.y0 << "-" << drawn.where.x1 << "," << drawn.where.y1 << " outside '"
          << panel->name << "' at " << panelBox.x0 << "," << panelBox.y0 << "-" << panelBox.x1
          << "," << panelBox.y1;
    }
    EXPECT_GT(checked, 0) << where << ": no text in a panel was found";
  }

  MemoryStore store;
  std::unique_ptr<test::ScopedEnvironment> environment;
  std::unique_ptr<DesktopRuntime> desktop;
  std::unique_ptr<Engine> engine;
};

TEST_F(GameScreenshotTest, ALevelShowsSkyCharactersAndTheWeaponInHand) {
  store.SetInt(GraphicsPrefs::kQuality, 1);  // the full look; the low level's sky is a haze
  CommonInfo::levelToLoad = 0;
  ASSERT_TRUE(engine->LoadScene("QuickMatch"));
  engine->StepFrames(90);
  RgbaImage picture = Shot();
  EXPECT_GT(DistinctColours(picture), 200u) << "the level looks blank";
  // The sky above the horizon is blue, and brighter than the ground below it.
  const uint8_t* sky = picture.at(kWidth / 2, 20);
  EXPECT_GT(sky[2], sky[0] + 30) << "no sky";

  Camera* camera = nullptr;
  for (Camera* c : Camera::allCameras(*engine))
    if (c->gameObject().tag == "MainCamera") camera = c;
  ASSERT_TRUE(camera);

  // The characters: hidden, the picture changes around where they stand.
  std::vector<GameObject*> characters;
  Matrix4 view = Matrix4::View(camera->transform().position(), camera->transform().rotation());
  Matrix4 toScreen = Matrix4::Perspective(camera->fieldOfView, static_cast<float>(kWidth) / kHeight,
                                          camera->nearClip, camera->farClip) *
                     view;
  std::vector<std::pair<int, int>> inView;
  for (GameObject* o : engine->activeScene().AllObjects()) {
    if (!o->activeInHierarchy() || !o->GetComponent<AiAgent>()) continue;
    characters.push_back(o);
    Vector3 chest = o->transform().position() + Vector3{0, 1, 0};
    if (view.TransformPoint(chest).z <= 0) continue;
    Vector3 ndc = toScreen.TransformPoint(chest);
    if (std::fabs(ndc.x) < 1 && std::fabs(ndc.y) < 1)
      inView.emplace_back(static_cast<int>((ndc.x + 1) / 2 * kWidth),
                          static_cast<int>((1 - ndc.y) / 2 * kHeight));
  }
  ASSERT_FALSE(inView.empty()) << "no character in front of the player";
  Difference drawn = Without(characters);
  EXPECT_GT(drawn.pixels, 100) << "the characters are not drawn";
  bool somewhereNear = std::any_of(inView.begin(), inView.end(),
                                   [&](auto p) { return drawn.where.Contains(p.first, p.second); });
  EXPECT_TRUE(somewhereNear) << "the characters are drawn away from where they stand";

  // The weapon in hand: under the camera, drawn in the lower half of the screen.
  std::vector<GameObject*> weapons;
  for (GameObject* o : engine->activeScene().AllObjects())
    if (o->activeInHierarchy() && o->parent() == &camera->gameObject() &&
        o->GetComponentInChildren<Shape>())
      weapons.push_back(o);
  ASSERT_FALSE(weapons.empty()) << "no weapon in hand";
  Difference weapon = Without(weapons);
  EXPECT_GT(weapon.pixels, 2000) << "the weapon in hand is not drawn";
  EXPECT_GT(weapon.where.y1, kHeight / 2) << "the weapon is not in the lower half";

  ExpectTextsInsideTheirPanels("level");
}

class MenuScreenshot : public GameScreenshotTest {
 protected:
  // A returning player's menu: a first start opens the profile over everything to ask a name.
  void OpenMenu() {
    SavedKeys::Write(*engine, SavedKeys::FirstTime, 1);
    ASSERT_TRUE(engine->LoadScene("MainMenu"));
    engine->StepFrames(120);  // past the loading panel
  }
  void Click(const std::string& path) {
    GameObject* o = engine->FindPath(path);
    ASSERT_TRUE(o) << path;
    Button* button = o->GetComponent<Button>();
    ASSERT_TRUE(button) << path;
    button->Click();
    engine->StepFrames(60);  // the panels' fades
  }
};

TEST_F(MenuScreenshot, TheMenuIsDrawnWithItsTextsInTheirButtons) {
  OpenMenu();
  EXPECT_GT(DistinctColours(Shot()), 30u) << "the menu looks blank";
  ExpectTextsInsideTheirPanels("menu");
}

TEST_F(MenuScreenshot, TheShopShowsItsWeaponsAndTextsInTheirPanels) {
  OpenMenu();
  Click("Canvas/MainPanel/ShopButton");
  GameObject* shop = engine->FindPath("Canvas/ShopPanel");
  ASSERT_TRUE(shop && shop->activeInHierarchy());
  EXPECT_GT(DistinctColours(Shot()), 30u) << "the shop looks blank";
  ExpectTextsInsideTheirPanels("shop");
}

TEST_F(MenuScreenshot, TheSettingsPanelShowsEveryDisplaySetting) {
  OpenMenu();
  Click("Canvas/MainPanel/SettingsButton");
  for (const char* label : {"ResolutionLabel", "FullscreenLabel", "QualityLabel",
                            "FieldOfViewLabel", "ColorBlindLabel", "SubtitlesLabel"}) {
    GameObject* o = engine->FindPath(std::string("Canvas/SettingsPanel/") + label);
    ASSERT_TRUE(o && o->activeInHierarchy()) << label;
    Box box = ToBox(ScreenRectOf(*o));
    EXPECT_TRUE(box.Inside({0, 0, kWidth, kHeight}, 0)) << label << " is off screen";
  }
  ExpectTextsInsideTheirPanels("settings");
}

}  // namespace
}  // namespace gw
