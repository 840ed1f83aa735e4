/*
 * Checks the pictures drawn in place of missing artwork, from the choice by name down to single
 * pixels. A name is first sorted into a kind of picture; names that end up as tiles get a symbol
 * as well, picked from the words in the name. DrawPlaceholder then paints a square image, and the
 * tests probe a few of its pixels, four bytes each with alpha last.
 */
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
  // Several names contain the trigger of another kind: "Crosshair" begins with "cross" but is no
  // Cross, and "menu_background" holds "back" but is a Panel, not an arrow. Matching loose
  // substrings would break these rows.
  const Case cases[] = {
      {"Crosshair", PlaceholderKind::Crosshair},
      {"checkmark", PlaceholderKind::Check},
      {"slider_handle", PlaceholderKind::Disc},
      {"coin", PlaceholderKind::Coin},
      {"CoinIcon", PlaceholderKind::Coin},
      {"medkit", PlaceholderKind::Medkit},
      {"grenade", PlaceholderKind::Grenade},
      {"health_plus", PlaceholderKind::Cross},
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
  // Some names hold more than one telling word, so the rows also fix which one wins: "bomb" beats
  // "multiplayer", "timer" beats "single", and "multiplayer" beats "zombie". A weapon whose model
  // name says nothing about its type, such as "weapon-desert-eagle", falls back to Gun.
  const Case cases[] = {
      {"weapon-desert-eagle", TileSymbol::Gun},
      {"weapon-pistol-dune-hawk", TileSymbol::Gun},
      {"weapon-revolver", TileSymbol::Revolver},
      {"weapon-rifle-talon", TileSymbol::Rifle},
      {"weapon-carbine-wren", TileSymbol::Rifle},
      {"weapon-shotgun", TileSymbol::Shotgun},
      {"weapon-sniper", TileSymbol::Sniper},
      {"weapon-minigun", TileSymbol::Minigun},
      {"grenade", TileSymbol::Bomb},
      {"quick-zombie-single-timer", TileSymbol::Clock},
      {"quick-creture-multiplayer-bomb", TileSymbol::Bomb},
      {"quick-zombie-multiplayer-normal", TileSymbol::Pair},
      {"quick-zombie-single-normal", TileSymbol::Figure},
      {"mode-creture-survival", TileSymbol::Skull},
      {"promo-sky-tanks", TileSymbol::None},
  };
  for (const Case& c : cases) EXPECT_EQ(TileSymbolFor(c.name), c.symbol) << c.name;
  // Words end at separators, at a capital after a small letter and between letters and digits, and
  // they come back in lower case. That is why "Mk47" gives "mk" and "47".
  EXPECT_EQ(NameWords("singleBombMode"), (std::vector<std::string>{"single", "bomb", "mode"}));
  EXPECT_EQ(NameWords("icon_Mk47"), (std::vector<std::string>{"icon", "mk", "47"}));
}

TEST(PlaceholderPicturesTest, SixAvatarsLookDifferent) {
  std::vector<std::vector<uint8_t>> seen;
  for (int i = 0; i < 6; ++i) {
    RgbaImage avatar = DrawPlaceholder(PlaceholderKind::Avatar, "avatar-" + std::to_string(i), 48);
    // Each new avatar is compared with all earlier ones, 15 pairs for six avatars. The names
    // differ in their last digit only, so that digit alone has to change the picture.
    for (const auto& other : seen) EXPECT_NE(avatar.pixels, other) << "avatar " << i;
    seen.push_back(avatar.pixels);
  }
}

TEST(PlaceholderPicturesTest, IconsAreWhiteShapesOnClearAndTilesKeepTheirNamesColour) {
  RgbaImage cross = DrawPlaceholder(PlaceholderKind::Cross, "plus", 64);
  ASSERT_EQ(cross.width, 64);
  EXPECT_EQ(cross.at(32, 32)[3], 255);  // the middle of the plus
  EXPECT_EQ(cross.at(32, 32)[0], 255);
  EXPECT_EQ(cross.at(2, 2)[3], 0);  // a corner stays clear

  RgbaImage a = DrawPlaceholder(PlaceholderKind::Tile, "Mk2", 64);
  RgbaImage b = DrawPlaceholder(PlaceholderKind::Tile, "Shotgun", 64);
  EXPECT_EQ(a.at(32, 32)[3], 255);
  // Three bytes from the pointer are red, green and blue; alpha is left out because it is opaque
  // on both tiles.
  EXPECT_NE(std::vector<uint8_t>(a.at(32, 32), a.at(32, 32) + 3),
            std::vector<uint8_t>(b.at(32, 32), b.at(32, 32) + 3));
  // Drawing the same name again must give the same bytes, so a tile does not change its look
  // between runs of the drawing code.
  EXPECT_EQ(a.pixels, DrawPlaceholder(PlaceholderKind::Tile, "Mk2", 64).pixels);
}

TEST(PlaceholderPicturesTest, EachWeaponKindHasItsOwnSilhouette) {
  const char* names[] = {"weapon",         "weapon-revolver", "weapon-rifle",
                         "weapon-shotgun", "weapon-sniper",   "weapon-minigun"};
  std::vector<std::vector<uint8_t>> seen;
  for (const char* name : names) {
    // The same tile colour for all, so only the symbol differs.
    RgbaImage tile = DrawPlaceholder(PlaceholderKind::Tile, name, 64);
    // The mask holds 1 for a nearly white pixel and 0 otherwise. Comparing masks instead of pixels
    // keeps a difference in tile colour from passing for a difference in silhouette.
    std::vector<uint8_t> white;  // where the white symbol is
    for (size_t i = 0; i < tile.pixels.size(); i += 4)
      white.push_back(tile.pixels[i] > 230 && tile.pixels[i + 1] > 230 && tile.pixels[i + 2] > 230);
    size_t area = 0;
    for (uint8_t w : white) area += w;
    // 4096 / 30 is 136 in whole numbers, so at least 137 white pixels are needed. Without this an
    // empty mask could count as one of the distinct silhouettes.
    EXPECT_GT(area, 64u * 64u / 30) << name << " shows a symbol";
    for (const auto& other : seen) EXPECT_NE(white, other) << name;
    seen.push_back(white);
  }
}

TEST(PlaceholderPicturesTest, CoinsMedkitsAndGrenadesBringTheirOwnColours) {
  RgbaImage coin = DrawPlaceholder(PlaceholderKind::Coin, "coin", 64);
  const uint8_t* face = coin.at(20, 32);  // between the rim and the stamp
  EXPECT_EQ(face[3], 255);
  EXPECT_GT(face[0], face[1]);
  // Red above green, and green well above blue, is what tells gold from grey or white.
  EXPECT_GT(face[1], face[2] + 60) << "gold";
  EXPECT_EQ(coin.at(1, 1)[3], 0);

  RgbaImage medkit = DrawPlaceholder(PlaceholderKind::Medkit, "medkit", 64);
  const uint8_t* centre = medkit.at(32, 36);  // the cross
  const uint8_t* side = medkit.at(8, 40);     // the case beside it
  // Blue is the channel that separates the white cross from the red case around it.
  EXPECT_GT(centre[2], 200) << "a white cross";
  EXPECT_GT(side[0], side[2] + 80) << "on a red case";

  RgbaImage grenade = DrawPlaceholder(PlaceholderKind::Grenade, "grenade", 64);
  const uint8_t* body = grenade.at(22, 48);
  EXPECT_EQ(body[3], 255);
  EXPECT_GT(body[1], body[2]) << "olive";
}

}  // namespace
}  // namespace gw
