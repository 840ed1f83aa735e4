#pragma once

#include <string>

#include "engine/platform/desktop/PngFile.h"

namespace gw {

// What stands in for a picture that has no art yet, chosen from words in its name (lower case):
//   crosshair, reticle, aim          -> Crosshair   a ring with four ticks
//   check, tick                      -> Check       a check mark
//   knob, handle, circle, dot, coin  -> Disc        a filled disc
//   medkit, health, heal, plus       -> Cross       a plus sign
//   pause                            -> Pause       two bars
//   avatar, profile                  -> Avatar      head and shoulders
//   back, left, prev                 -> ArrowLeft   an arrow pointing left
//   arrow, next, right, play         -> ArrowRight  an arrow pointing right
//   background, bg, panel, frame, button, bar, fill, slider, splash, window, popup, box
//                                    -> Panel       a plain rounded panel
//   anything else (weapons, modes, ...) -> Tile     a coloured tile labelled with the name
// Icons and panels are white so that the image colour tints them; a tile has its own colour
// derived from its name, so that different pictures tell apart.
enum class PlaceholderKind {
  Tile,
  Panel,
  Crosshair,
  Check,
  Disc,
  Cross,
  Pause,
  Avatar,
  ArrowLeft,
  ArrowRight
};

PlaceholderKind PlaceholderFor(const std::string& pictureName);

// The tile's label: the name split into words at separators, camelCase humps and digits, with a
// leading "icon"/"img"/"spr"/"sprite" word dropped ("icon_ak47" -> "ak 47",
// "singleBombMode" -> "single Bomb Mode").
std::string PlaceholderLabel(const std::string& pictureName);

// The stand-in picture, `size` pixels square (rows from the top, RGBA, soft edges).
RgbaImage DrawPlaceholder(PlaceholderKind kind, const std::string& pictureName, int size = 128);

}  // namespace gw
