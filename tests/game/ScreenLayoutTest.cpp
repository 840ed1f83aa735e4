// The game's own screens at the window sizes players use: every widget that shows stays on the
// screen and inside the panel or button it belongs to, and every text fits its rectangle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/desktop/FontAtlas.h"
#include "engine/platform/desktop/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};
// Rounding of anchored layouts and the soft edges of glyphs.
constexpr float kTolerance = 2;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
         inner.xMax() <= outer.xMax() + kTolerance && inner.yMax() <= outer.yMax() + kTolerance;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
  return out.str();
}

class ScreenLayoutTest : public test::GameScenesFixture {
 protected:
  ScreenLayoutTest() : GameScenesFixture(3) {}

  void SetUp() override {
    GameScenesFixture::SetUp();
    std::string error = "no DejaVu Sans";
    std::string file = FindDefaultFontFile(GW_ASSET_DIR);
    if (!file.empty()) font_ = Font::Load(file, &error);
    ASSERT_TRUE(font_) << error;
    Value("pref set \"" + std::string(CommonInfo::PLAYER_NAME) + "\" text Tester");
  }

  // Where the screen as it stands breaks the rules, one line each.
  std::vector<std::string> Faults(const std::string& screen) {
    std::vector<std::string> faults;
    Rect whole(0, 0, static_cast<float>(platform.ScreenWidth()),
               static_cast<float>(platform.ScreenHeight()));
    for (GameObject* o : engine.activeScene().AllObjects()) {
      if (!o->activeInHierarchy() || !o->GetComponent<RectTransform>()) continue;
      const Graphic* graphic = o->GetComponent<Graphic>();
      if (!graphic || !graphic->enabled() || graphic->drawColor().a <= 0.01f) continue;
      const gw::Text* text = dynamic_cast<const gw::Text*>(graphic);
      if (text && text->text.empty()) continue;
      Rect rect = ScreenRectOf(*o);
      std::string where = screen + ": " + PathOf(*o) + " " + Describe(rect);
      if (!Inside(rect, whole)) faults.push_back(where + " leaves the screen");
      // A widget inside a panel or button (a parent with a picture that does not fill the
      // screen) stays within it; a slider's handle stands out of its track at the ends.
      if (IsSliderHandle(*o)) continue;
      if (GameObject* parent =
              o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        const Image* panel = parent->GetComponent<Image>();
        Rect outer = ScreenRectOf(*parent);
        bool fullScreen = outer.width >= whole.width && outer.height >= whole.height;
        if (panel && panel->enabled() && !fullScreen && !Inside(rect, outer))
          faults.push_back(where + " leaves " + PathOf(*parent) + " " + Describe(outer));
      }
      if (text) {
        Rect ink = InkOf(*text, rect);
        if (!Inside(ink, rect))
          faults.push_back(where + " '" + text->text + "' needs " + Describe(ink));
      }
    }
    return faults;
  }

  // The box the glyphs of the text cover, laid out as the window draws it.
  Rect InkOf(const gw::Text& text, const Rect& rect) {
    const Canvas* canvas = nullptr;
    for (Transform* t = &text.gameObject().transform(); t && !canvas; t = t->parent())
      canvas = t->gameObject().GetComponent<Canvas>();
    float pixels = static_cast<float>(text.fontSize) * (canvas ? canvas->scale() : 1);
    int baked = std::min(static_cast<int>(std::lround(pixels)), Font::kMaxBakedSize);
    if (baked < 1) return rect;
    SizedFont& sized = font_->AtSize(baked);
    TextLayout layout =
        LayOutText(sized, text.text, rect, text.alignment, pixels / static_cast<float>(baked));
    if (layout.glyphs.empty()) return rect;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const PlacedGlyph& g : layout.glyphs) {
      x0 = std::min(x0, g.box.x), y0 = std::min(y0, g.box.y);
      x1 = std::max(x1, g.box.xMax()), y1 = std::max(y1, g.box.yMax());
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }

  static bool IsSliderHandle(const GameObject& o) {
    Transform* parent = o.transform().parent();
    const Slider* slider = parent ? parent->gameObject().GetComponent<Slider>() : nullptr;
    return slider && slider->handleRect.Get() == o.GetComponent<RectTransform>();
  }

  static std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (Transform* t = o.transform().parent(); t; t = t->parent())
      path = t->gameObject().name + "/" + path;
    return path;
  }

  void Open(const std::string& scene) {
    Value("load " + scene);
    Value("wait 1.5");
    ASSERT_EQ(SceneName(), scene);
  }
  void Show(const std::string& panelButton) {
    Click(panelButton);
    Value("wait 1.5");
  }

  // Every screen at every size, reached by `enter` with the screen's way there.
  template <class Way, class Enter>
  void ExpectEveryScreenFits(const std::vector<std::pair<std::string, Way>>& screens, Enter enter) {
    std::vector<std::string> faults;
    for (Size size : kSizes) {
      platform.SetScreenSize(size.width, size.height);
      for (const auto& [name, way] : screens) {
        enter(way);
        std::string label =
            name + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
        for (std::string& f : Faults(label)) faults.push_back(std::move(f));
      }
    }
    std::ostringstream all;
    for (const std::string& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all.str();
  }

  std::unique_ptr<Font> font_;
};

TEST_F(ScreenLayoutTest, TheMenuScreensFitEveryWindowSize) {
  // Each screen and the buttons that lead there from the main panel.
  const std::vector<std::pair<std::string, std::vector<std::string>>> screens = {
      {"main", {}},
      {"settings", {"Canvas/MainPanel/SettingsButton"}},
      {"profile", {"Canvas/TopBar/ProfileButton"}},
      {"shop", {"Canvas/MainPanel/ShopButton"}},
      {"shop, a locked weapon",
       {"Canvas/MainPanel/ShopButton", "Canvas/ShopPanel/Categories/Category1",
        "Canvas/ShopPanel/WeaponList/1"}},
      {"modes", {"Canvas/MainPanel/TeamModesButton"}},
      {"quick match", {"Canvas/MainPanel/QuickMatchZombieButton"}},
      {"story", {"Canvas/MainPanel/StoryButton"}},
  };
  // The splash scene brings the ad manager, so that the video buttons show as in play.
  Value("load Splash");
  Value("wait 4");
  ASSERT_EQ(SceneName(), "MainMenu");
  ExpectEveryScreenFits(screens, [this](const std::vector<std::string>& buttons) {
    Open("MainMenu");
    for (const std::string& button : buttons) Show(button);
  });
}

// The menu's banners stand in the top corners, in screen pixels at any window size: the player's
// name and coins in the top bar stay clear of them at the sizes the game is played at.
TEST_F(ScreenLayoutTest, TheMenuBannersCoverNeitherTheProfileNorTheCoins) {
  Value("load Splash");
  Value("wait 4");
  ASSERT_EQ(SceneName(), "MainMenu");
  for (Size size : {Size{1280, 720}, Size{1920, 1080}}) {
    platform.SetScreenSize(size.width, size.height);
    Open("MainMenu");
    Json banners = Value("ads state")["banners"];
    for (const char* name : {"menuBanner1", "menuBanner2"}) {
      const Json& banner = banners[name];
      ASSERT_TRUE(banner["visible"].get<bool>()) << name;
      float w = banner["width"].get<float>(), h = banner["height"].get<float>();
      bool right = banner["position"].get<std::string>().find("right") != std::string::npos;
      Rect ad(right ? static_cast<float>(size.width) - w : 0, static_cast<float>(size.height) - h,
              w, h);
      for (const char* path :
           {"Canvas/TopBar/ProfileButton", "Canvas/TopBar/CoinIcon", "Canvas/TopBar/CoinsText"}) {
        Rect widget = ScreenRectOf(*engine.activeScene().FindPath(path));
        bool apart = widget.xMax() <= ad.x || ad.xMax() <= widget.x || widget.yMax() <= ad.y ||
                     ad.yMax() <= widget.y;
        EXPECT_TRUE(apart) << path << " " << Describe(widget) << " under " << name << " "
                           << Describe(ad) << " at " << size.width << "x" << size.height;
      }
    }
  }
}

// Each slider of the settings shows its knob, and the knob at the top of its range stays clear of
// the value written beside it.
TEST_F(ScreenLayoutTest, TheSettingsSlidersHaveKnobsClearOfTheirValues) {
  platform.SetScreenSize(1280, 720);
  Open("MainMenu");
  Show("Canvas/MainPanel/SettingsButton");
  const std::string panel = "Canvas/SettingsPanel/";
  for (const char* name : {"Vol", "Sensitivity", "FieldOfView"}) {
    SCOPED_TRACE(name);
    GameObject* object = engine.activeScene().FindPath(panel + name + "Slider");
    ASSERT_NE(object, nullptr);
    auto* slider = object->GetComponent<Slider>();
    RectTransform* handle = slider->handleRect.Get();
    ASSERT_NE(handle, nullptr) << "no knob";
    Value("slider \"" + panel + name + "Slider\" " + std::to_string(slider->maxValue()));
    Value("step 1");
    auto* value = engine.activeScene().FindPath(panel + name + "Value")->GetComponent<gw::Text>();
    Rect knob = ScreenRectOf(handle->gameObject());
    Rect ink = InkOf(*value, ScreenRectOf(value->gameObject()));
    EXPECT_GE(ink.x, knob.xMax()) << "'" << value->text << "' " << Describe(ink)
                                  << " under the knob " << Describe(knob);
  }
}

// The heads-up display is the same in every level scene: a player who learnt it in one finds the
// coins beside their icon and the red medkit button in the others too.
TEST_F(ScreenLayoutTest, TheHudIsLaidOutAlikeInEveryLevelScene) {
  platform.SetScreenSize(1280, 720);
  for (const char* scene : {"QuickMatch", "Story", "TDM"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    Scene& level = engine.activeScene();
    auto* coins = level.FindPath("Canvas/HUD/CoinsText")->GetComponent<gw::Text>();
    coins->text = "1234";
    Rect icon = ScreenRectOf(*level.FindPath("Canvas/HUD/CoinIcon"));
    Rect ink = InkOf(*coins, ScreenRectOf(coins->gameObject()));
    EXPECT_GE(ink.x, icon.xMax() + 4)
        << "the coins " << Describe(ink) << " touch their icon " << Describe(icon);
    Color medkit = level.FindPath("Canvas/HUD/MedkitButton")->GetComponent<Image>()->color;
    EXPECT_GT(medkit.r, 0.6f);
    EXPECT_LT(medkit.g, 0.3f) << "the medkit button is red";
    // Without the menu's weapon table the icon keeps the scene's picture, never a blank box.
    Value("step 1");
    Json picture = Value("get Canvas/HUD/WeaponIcon Image sprite");
    EXPECT_TRUE(picture.is_string() && !picture.get<std::string>().empty()) << picture.dump();
  }
}

TEST_F(ScreenLayoutTest, TheMatchScreensFitEveryWindowSize) {
  const std::vector<std::pair<std::string, std::string>> screens = {
      {"hud", ""},
      {"paused", "PauseButtonClick"},
      {"game over", "GameOver"},
      {"win", "GameWin"},
  };
  ExpectEveryScreenFits(screens, [this](const std::string& operation) {
    Open("QuickMatch");
    if (operation.empty()) return;
    Value("call Canvas UIManager " + operation);
    Value("wait 2");
  });
}

}  // namespace
}  // namespace gw
