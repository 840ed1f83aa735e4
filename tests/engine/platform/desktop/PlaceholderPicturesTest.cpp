#include "engine/platform/desktop/PlaceholderPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

TEST(PlaceholderPicturesTest, TheNameChoosesTheStandIn) {
  struct Case {
    std::string name;
    PlaceholderKind kind;
  };
  const Case cases[] = {
      {"Crosshair", PlaceholderKind::Crosshair}, {"checkmark", PlaceholderKind::Check},
      {"slider_handle", PlaceholderKind::Disc},  {"coin", PlaceholderKind::Disc},
      {"medkit", PlaceholderKind::Cross},        {"pause_btn", PlaceholderKind::Pause},
      {"avatar_3", PlaceholderKind::Avatar},     {"menu_background", PlaceholderKind::Panel},
      {"back", PlaceholderKind::ArrowLeft},      {"next_arrow", PlaceholderKind::ArrowRight},
      {"AK47", PlaceholderKind::Tile},           {"singleBombMode", PlaceholderKind::Tile},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceholderFor(c.name), c.kind) << c.name;
}

TEST(PlaceholderPicturesTest, LabelsReadAsWords) {
  EXPECT_EQ(PlaceholderLabel("icon_ak47"), "ak 47");
  EXPECT_EQ(PlaceholderLabel("singleBombMode"), "single Bomb Mode");
  EXPECT_EQ(PlaceholderLabel("M4A1"), "M 4 A 1");
  EXPECT_EQ(PlaceholderLabel("sniper--rifle_"), "sniper rifle");
  EXPECT_EQ(PlaceholderLabel("icon"), "icon");
}

TEST(PlaceholderPicturesTest, IconsAreWhiteShapesOnClearAndTilesKeepTheirNamesColour) {
  RgbaImage cross = DrawPlaceholder(PlaceholderKind::Cross, "medkit", 64);
  ASSERT_EQ(cross.width, 64);
  EXPECT_EQ(cross.at(32, 32)[3], 255);  // the middle of the plus
  EXPECT_EQ(cross.at(32, 32)[0], 255);
  EXPECT_EQ(cross.at(2, 2)[3], 0);  // a corner stays clear

  RgbaImage a = DrawPlaceholder(PlaceholderKind::Tile, "AK47", 64);
  RgbaImage b = DrawPlaceholder(PlaceholderKind::Tile, "Shotgun", 64);
  EXPECT_EQ(a.at(32, 32)[3], 255);
  EXPECT_NE(std::vector<uint8_t>(a.at(32, 32), a.at(32, 32) + 3),
            std::vector<uint8_t>(b.at(32, 32), b.at(32, 32) + 3));
  EXPECT_EQ(a.pixels, DrawPlaceholder(PlaceholderKind::Tile, "AK47", 64).pixels);
}

}  // namespace
}  // namespace gw
