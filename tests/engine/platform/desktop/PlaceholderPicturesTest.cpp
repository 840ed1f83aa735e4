#include "engine/platform/desktop/PlaceholderPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw {
namespace {

TEST(PlaceholderPicturesTest, TheNameChoosesTheStandIn) {
  struct Case {
    std::string name;
    PlaceholderKind kind;
  };
  const Case cases[] = {
      {"Crosshair", PlaceholderKind::Crosshair},
      {"checkmark", PlaceholderKind::Check},
      {"slider_handle", PlaceholderKind::Disc},
      {"coin", PlaceholderKind::Disc},
      {"medkit", PlaceholderKind::Cross},
      {"pause_btn", PlaceholderKind::Pause},
      {"lock", PlaceholderKind::Lock},
      {"avatar_3", PlaceholderKind::Avatar},
      {"menu_background", PlaceholderKind::Panel},
      {"back", PlaceholderKind::ArrowLeft},
      {"next_arrow", PlaceholderKind::ArrowRight},
      {"Mk2", PlaceholderKind::Tile},
      {"singleBombMode", PlaceholderKind::Tile},
      // "play" inside "multiplayer" once drew white arrows over the mode buttons.
      {"quick-zombie-multiplayer-normal", PlaceholderKind::Tile},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceholderFor(c.name), c.kind) << c.name;
}

TEST(PlaceholderPicturesTest, TilesShowASymbolOfTheirKindInsteadOfTheirName) {
  struct Case {
    std::string name;
    TileSymbol symbol;
  };
  const Case cases[] = {
      {"weapon-desert-eagle", TileSymbol::Gun},
      {"grenade", TileSymbol::Bomb},
      {"quick-zombie-single-timer", TileSymbol::Clock},
      {"quick-creture-multiplayer-bomb", TileSymbol::Bomb},
      {"quick-zombie-multiplayer-normal", TileSymbol::Pair},
      {"quick-zombie-single-normal", TileSymbol::Figure},
      {"mode-creture-survival", TileSymbol::Skull},
      {"promo-sky-tanks", TileSymbol::None},
  };
  for (const Case& c : cases) EXPECT_EQ(TileSymbolFor(c.name), c.symbol) << c.name;
  EXPECT_EQ(NameWords("singleBombMode"), (std::vector<std::string>{"single", "bomb", "mode"}));
  EXPECT_EQ(NameWords("icon_Mk47"), (std::vector<std::string>{"icon", "mk", "47"}));
}

TEST(PlaceholderPicturesTest, SixAvatarsLookDifferent) {
  std::vector<std::vector<uint8_t>> seen;
  for (int i = 0; i < 6; ++i) {
    RgbaImage avatar = DrawPlaceholder(PlaceholderKind::Avatar, "avatar-" + std::to_string(i), 48);
    for (const auto& other : seen) EXPECT_NE(avatar.pixels, other) << "avatar " << i;
    seen.push_back(avatar.pixels);
  }
}

TEST(PlaceholderPicturesTest, IconsAreWhiteShapesOnClearAndTilesKeepTheirNamesColour) {
  RgbaImage cross = DrawPlaceholder(PlaceholderKind::Cross, "medkit", 64);
  ASSERT_EQ(cross.width, 64);
  EXPECT_EQ(cross.at(32, 32)[3], 255);  // the middle of the plus
  EXPECT_EQ(cross.at(32, 32)[0], 255);
  EXPECT_EQ(cross.at(2, 2)[3], 0);  // a corner stays clear

  RgbaImage a = DrawPlaceholder(PlaceholderKind::Tile, "Mk2", 64);
  RgbaImage b = DrawPlaceholder(PlaceholderKind::Tile, "Shotgun", 64);
  EXPECT_EQ(a.at(32, 32)[3], 255);
  EXPECT_NE(std::vector<uint8_t>(a.at(32, 32), a.at(32, 32) + 3),
            std::vector<uint8_t>(b.at(32, 32), b.at(32, 32) + 3));
  EXPECT_EQ(a.pixels, DrawPlaceholder(PlaceholderKind::Tile, "Mk2", 64).pixels);
}

}  // namespace
}  // namespace gw
