/*
 * Turns a string into lines and glyph boxes in pixels with y up. LayOutText splits the text at
 * newlines, has BreakParagraph append the byte range of each line, then aligns the lines and walks
 * each one again to place its glyphs. PlaceCaret reads those lines later, so it needs the same
 * font, text and scale that made the layout.
 */
#include "engine/platform/desktop/TextLayout.h"

#include <algorithm>

#include "engine/platform/desktop/Utf8.h"

namespace gw {
namespace {

// A `previous` of 0 marks the start of a line, where nothing is kerned.
float Advance(const SizedFont& font, char32_t previous, char32_t cp, float scale) {
  return ((previous ? font.Kerning(previous, cp) : 0) + font.Glyph(cp).advance) * scale;
}

float Width(const SizedFont& font, const std::string& text, size_t begin, size_t end, float scale) {
  return font.MeasureWidth(std::string_view(text).substr(begin, end - begin)) * scale;
}

// Breaks one paragraph [begin, end) into lines no wider than `maxWidth` where that can be done.
void BreakParagraph(const SizedFont& font, const std::string& text, size_t begin, size_t end,
                    float maxWidth, float scale, std::vector<TextLine>& lines) {
  size_t lineStart = begin;
  size_t lastSpace = std::string::npos;  // byte offset of the last space on the current line
  float width = 0;
  char32_t previous = 0;
  for (size_t i = begin; i < end;) {
    size_t at = i;
    char32_t cp = NextCodePoint(text, i);
    float advance = Advance(font, previous, cp, scale);
    // A space never causes a break, so it may hang over the edge. Requiring a character on the
    // line already guarantees progress when even one is wider than the box.
    if (cp != U' ' && width + advance > maxWidth && at > lineStart) {
      if (lastSpace != std::string::npos) {
        // The space belongs to neither line, and the word after it is measured afresh. With 10
        // pixels per character and a limit of 45, "aa bbb" overflows at the second b, giving bytes
        // 0 to 2 and a restart at 3.
        lines.push_back({lineStart, lastSpace});
        lineStart = lastSpace + 1;
        i = lineStart;
      } else {
        lines.push_back({lineStart, at});
        lineStart = at;
        i = at;
      }
      lastSpace = std::string::npos;
      width = 0;
      previous = 0;
      continue;
    }
    if (cp == U' ') lastSpace = at;
    width += advance;
    previous = cp;
  }
  // An empty paragraph still adds a line, so blank lines keep their height.
  lines.push_back({lineStart, end});
}

}  // namespace

TextLayout LayOutText(const SizedFont& font, const std::string& text, const Rect& rect,
                      TextAnchor anchor, float scale) {
  TextLayout layout;
  layout.lineHeight = font.lineHeight() * scale;
  layout.ascent = font.ascent() * scale;
  // A little slack so that text sized exactly to its box does not wrap on rounding.
  float maxWidth = rect.width + 0.5f;
  size_t begin = 0;
  // The `<=` gives empty text one line, and text ending in a newline a last empty one.
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    BreakParagraph(font, text, begin, end, maxWidth, scale, layout.lines);
    begin = end + 1;
  }

  // This relies on the enum running row by row: 5 is column 2, row 1, the middle right.
  int column = static_cast<int>(anchor) % 3;  // left, centre, right
  int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
  float blockHeight = layout.lineHeight * static_cast<float>(layout.lines.size());
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.center().y + blockHeight / 2
                         : rect.y + blockHeight;
  // Three lines of height 20 centred in a box from 0 to 100 have their top at 80; with an ascent
  // of 15 the baselines are 65, 45 and 25.
  float baseline = top - layout.ascent;
  for (TextLine& line : layout.lines) {
    line.width = Width(font, text, line.begin, line.end, scale);
    line.x = column == 0   ? rect.x
             : column == 1 ? rect.x + (rect.width - line.width) / 2
                           : rect.xMax() - line.width;
    line.baseline = baseline;
    baseline -= layout.lineHeight;

    float pen = line.x;
    char32_t previous = 0;
    for (size_t i = line.begin; i < line.end;) {
      char32_t cp = NextCodePoint(text, i);
      if (previous) pen += font.Kerning(previous, cp) * scale;
      const GlyphBox& g = font.Glyph(cp);
      // Glyphs without a picture get no box but still move the pen.
      if (g.visible)
        layout.glyphs.push_back({Rect(pen + g.x0 * scale, line.baseline + g.y0 * scale,
                                      (g.x1 - g.x0) * scale, (g.y1 - g.y0) * scale),
                                 g.u0, g.v0, g.u1, g.v1});
      pen += g.advance * scale;
      previous = cp;
    }
  }
  return layout;
}

CaretPlace PlaceCaret(const SizedFont& font, const std::string& text, const TextLayout& layout,
                      size_t offset, float scale) {
  CaretPlace place;
  place.height = layout.lineHeight;
  if (layout.lines.empty()) return place;
  const TextLine* line = &layout.lines.front();
  // The last line starting at or before the offset wins, so at a break inside a word the caret
  // goes to the start of the new line.
  for (const TextLine& l : layout.lines)
    if (offset >= l.begin) line = &l;
  // An offset on a dropped space or newline, or past the text, stands at the line's end.
  size_t end = std::clamp(offset, line->begin, line->end);
  place.x = line->x + Width(font, text, line->begin, end, scale);
  place.baseline = line->baseline;
  return place;
}

}  // namespace gw
