#pragma once

#include <string>
#include <vector>

#include "engine/platform/desktop/PngFile.h"

namespace gw {

// What stands in for a picture that has no art yet, chosen from the words of its name (split at
// separators, camelCase humps and digits, lower case; a keyword matches a word it begins):
//   crosshair, reticle, aim          -> Crosshair   a ring with four ticks
//   check, tick                      -> Check       a check mark
//   coin                             -> Coin        a gold coin with a rim and a stamp
//   medkit, firstaid                 -> Medkit      a red case with a white cross and a handle
//   grenade                          -> Grenade     an olive grenade with its lever and ring
//   knob, handle, circle, dot        -> Disc        a filled disc
//   health, heal, plus               -> Cross       a plus sign
//   pause                            -> Pause       two bars
//   lock                             -> Lock        a padlock
//   avatar, profile                  -> Avatar      head and shoulders on a round backdrop; the
//                                                   number in the name picks one of six looks
//   background, bg, panel, frame, button, bar, fill, slider, splash, window, popup, box
//                                    -> Panel       a plain rounded panel
//   back, left, prev                 -> ArrowLeft   an arrow pointing left
//   arrow, next, right               -> ArrowRight  an arrow pointing right
//   anything else (weapons, modes, ...) -> Tile     a coloured tile with a symbol (TileSymbol)
// A stand-in never shows its name as text. Icons and panels are white so that the image colour
// tints them; a tile has its own colour derived from its name, so that different pictures tell
// apart; coins, medkits and grenades are drawn in their own colours (give them a white image).
enum class PlaceholderKind {
  Tile,
  Panel,
  Crosshair,
  Coin,
  Medkit,
  Grenade,
  Check,
  Disc,
  Cross,
  Pause,
  Lock,
  Avatar,
  ArrowLeft,
  ArrowRight
};

// The white symbol on a tile, from the first rule that matches:
//   timer, clock, time -> Clock; bomb, grenade -> Bomb; the weapon kinds, each its silhouette:
//   revolver -> Revolver, shotgun -> Shotgun, sniper -> Sniper, minigun -> Minigun,
//   rifle, carbine -> Rifle; weapon, gun, pistol, eagle, hawk -> Gun (a pistol);
//   multiplayer, multi, team, companion, squad -> Pair; single, solo, free -> Figure;
//   zombie, creture, creature, monster, survival -> Skull; anything else -> None (a plain tile).
enum class TileSymbol {
  None,
  Clock,
  Bomb,
  Gun,
  Revolver,
  Rifle,
  Shotgun,
  Sniper,
  Minigun,
  Pair,
  Figure,
  Skull
};

// The lower-case words of a name: "singleBombMode" -> single, bomb, mode; "Mk2" -> mk, 2.
std::vector<std::string> NameWords(const std::string& pictureName);

PlaceholderKind PlaceholderFor(const std::string& pictureName);
TileSymbol TileSymbolFor(const std::string& pictureName);

// The stand-in picture, `size` pixels square (rows from the top, RGBA, soft edges).
RgbaImage DrawPlaceholder(PlaceholderKind kind, const std::string& pictureName, int size = 128);

}  // namespace gw
