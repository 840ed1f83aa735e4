/*
 * Checks which weapon model a menu picture name stands for, how the damage glow fades, and what
 * the picture library holds once the menu pictures are installed. The lookup and glow tests need
 * no window, while the render tests open a small offscreen one in SetUp and are skipped where none
 * can be had. The weapon table is static state in CommonInfo, so both fixtures clear it after each
 * test.
 */
#include "app/MenuPictures.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/desktop/DesktopRuntime.h"
#include "engine/platform/desktop/ShapePicture.h"
#include "game/core/CommonInfo.h"
#include "tests/engine/platform/desktop/TestDisplay.h"

namespace gw {
namespace {

class MenuPicturesTest : public ::testing::Test {
 protected:
  void TearDown() override { CommonInfo::ClearForNewProcess(); }
};

// The first five checks run with no weapon table, so the words in the name decide. Then a table is
// set, and its rows decide through gameplayIndex: 4 gives a rifle, 19 a machine gun even though
// that row's picture is named for a shotgun.
TEST_F(MenuPicturesTest, APictureShowsTheModelOfItsWeaponTableRowElseOfItsName) {
  EXPECT_EQ(WeaponKindForPicture("weapon-shotgun"), WeaponKind::Shotgun);
  EXPECT_EQ(WeaponKindForPicture("sniperRifle"), WeaponKind::Sniper) << "the first word decides";
  EXPECT_FALSE(WeaponKindForPicture("weapon-talon")) << "a name alone says nothing";
  EXPECT_FALSE(WeaponKindForPicture("coin"));
  EXPECT_FALSE(WeaponKindForPicture(""));

  WeaponInfo talon;
  talon.weaponImage = Sprite("weapon-talon");
  talon.gameplayIndex = 4;
  WeaponInfo odd;
  odd.weaponImage = Sprite("weapon-shotgun");  // the table wins over the words
  odd.gameplayIndex = 19;
  CommonInfo::weapons = std::vector<WeaponInfo>{talon, odd};
  EXPECT_EQ(WeaponKindForPicture("weapon-talon"), WeaponKind::Rifle);
  EXPECT_EQ(WeaponKindForPicture("weapon-shotgun"), WeaponKind::MachineGun);
}

// Index 3 of a pixel is its alpha. In the 64 pixel square, (32, 32) is the middle, and x 2 against
// x 16 compares a point near the left edge with one halfway in.
TEST_F(MenuPicturesTest, TheDamageGlowIsClearInTheMiddleAndFullAtTheCorners) {
  RgbaImage glow = DrawEdgeVignette(64);
  ASSERT_EQ(glow.width, 64);
  EXPECT_EQ(glow.at(32, 32)[3], 0);
  EXPECT_GT(glow.at(0, 0)[3], 240);
  EXPECT_GT(glow.at(0, 32)[3], 100) << "the edges are red too";
  EXPECT_LT(glow.at(16, 32)[3], glow.at(2, 32)[3]) << "fading toward the middle";
}

// Off screen through the real driver: needs a display, like the other window tests.
class MenuPicturesRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::EnvironmentList* display = test::TestDisplay::Get();
    if (!display) GTEST_SKIP() << "neither SDL's offscreen driver nor Xvfb gives a window here";
    // Must be in place before the desktop opens, because the display is found through these
    // variables.
    environment = std::make_unique<test::ScopedEnvironment>(*display);
    DesktopSettings settings;
    settings.window.width = 320;
    settings.window.height = 180;
    settings.audio = false;
    // A directory that does not exist keeps picture files on disk from deciding the results.
    settings.assetDir = "/nonexistent";
    std::string error;
    desktop = DesktopRuntime::Open(settings, &error);
    ASSERT_TRUE(desktop) << error;
  }
  void TearDown() override {
    // The window closes first, while its environment still holds. After a skipped SetUp the
    // pointer is null and reset does nothing.
    desktop.reset();
    CommonInfo::ClearForNewProcess();
  }

  std::unique_ptr<test::ScopedEnvironment> environment;
  std::unique_ptr<DesktopRuntime> desktop;
};

TEST_F(MenuPicturesRenderTest, AModelIsDrawnFramedOnATransparentBackground) {
  std::string error;
  auto renderer = ShapePictureRenderer::Create(desktop->window().isEs(), &error);
  ASSERT_TRUE(renderer) << error;
  // A long red bar along the model's axis: it fills the picture from side to side.
  RgbaImage image = renderer->Render(
      {{ShapeKind::Box, {}, {0.1f, 0.1f, 1}, Quaternion::Identity(), Color(1, 0, 0, 1)}}, 120, 60);
  ASSERT_EQ(image.width, 120);
  ASSERT_EQ(image.height, 60);
  EXPECT_EQ(image.at(0, 0)[3], 0) << "transparent corner";
  const uint8_t* middle = image.at(60, 30);
  EXPECT_EQ(middle[3], 255);
  EXPECT_GT(middle[0], 100);
  EXPECT_LT(middle[1], 40);
  // Columns 8 and 111 lie equally far from the two sides of a picture 120 wide, so this also shows
  // the bar is centred.
  EXPECT_EQ(image.at(8, 30)[3], 255) << "framed to reach near the left edge";
  EXPECT_EQ(image.at(111, 30)[3], 255) << "and the right one";
  EXPECT_TRUE(renderer->Render({}, 120, 60).pixels.empty());
}

TEST_F(MenuPicturesRenderTest, WeaponPicturesAreModelRendersAndOtherNamesStayStandIns) {
  // Has to come before the Get calls, which expect the installed pictures.
  InstallMenuPictures(*desktop);
  PictureLibrary& pictures = desktop->uiRenderer().pictures();
  const Picture& sniper = pictures.Get("weapon-sniper");
  EXPECT_FALSE(sniper.placeholder);
  EXPECT_EQ(sniper.width, 240);
  EXPECT_FALSE(pictures.Get(kDamageVignettePicture).placeholder);
  EXPECT_TRUE(pictures.Get("weapon-talon").placeholder) << "no weapon table: nothing says what";
  EXPECT_TRUE(pictures.Get("coin").placeholder);
}

}  // namespace
}  // namespace gw
