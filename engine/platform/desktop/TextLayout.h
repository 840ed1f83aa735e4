#pragma once

#include <string>
#include <vector>

#include "engine/platform/desktop/FontAtlas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace gw {

struct PlacedGlyph {
  Rect box;  // screen pixels, y up
  float u0, v0, u1, v1;
};

struct TextLine {
  size_t begin = 0, end = 0;  // byte range of the text shown on this line
  float x = 0;                // pen position of the line's start
  float baseline = 0;
  float width = 0;
};

// Text laid out in a rectangle: lines broken at '\n' and, where a line is wider than the
// rectangle, at spaces (a word wider than the whole line is broken between characters). The
// block is aligned as `anchor` says; lines that do not fit run over the rectangle's edge rather
// than vanish. `scale` enlarges the baked font for sizes above its largest bake.
struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<PlacedGlyph> glyphs;
  float lineHeight = 0;
  float ascent = 0;
};

TextLayout LayOutText(const SizedFont& font, const std::string& text, const Rect& rect,
                      TextAnchor anchor, float scale = 1);

// Where a caret before byte `offset` stands: x, the baseline and the line's height.
struct CaretPlace {
  float x = 0, baseline = 0, height = 0;
};
CaretPlace PlaceCaret(const SizedFont& font, const std::string& text, const TextLayout& layout,
                      size_t offset, float scale = 1);

}  // namespace gw
