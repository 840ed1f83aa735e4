/*
 * Checks text layout against a real font: the metrics of a baked size, the breaking of text into
 * lines, the placing of a block in a rectangle and the position of the caret. Each test loads its
 * own font and works at 20 pixels. Expected widths come from MeasureWidth on the same SizedFont,
 * so few numbers depend on the font's design. Y grows upwards: a line's top is its baseline plus
 * the ascent, and a rectangle's top edge is y plus height.
 */
#include "engine/platform/desktop/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/desktop/FontAtlas.h"

namespace gw {
namespace {

// The DejaVu font that the game draws with; the set-up installs it (fonts-dejavu-core).
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string file = FindDefaultFontFile("/nonexistent");
    ASSERT_FALSE(file.empty()) << "DejaVuSans.ttf is missing: install fonts-dejavu-core";
    std::string error;
    font = Font::Load(file, &error);
    // A fatal failure leaves SetUp before the null font is dereferenced, and GoogleTest then skips
    // the test body, so the tests can use sized unchecked.
    ASSERT_TRUE(font) << error;
    sized = &font->AtSize(20);
  }

  std::unique_ptr<Font> font;
  SizedFont* sized = nullptr;
};

TEST_F(TextLayoutTest, BakedSizesAreEmSizesWithAFilledAtlas) {
  EXPECT_EQ(sized->pixelSize(), 20);
  EXPECT_GT(sized->ascent(), 14);
  EXPECT_LT(sized->descent(), 0);
  // 20 * 1.164 is 23.28; the tolerance of one pixel leaves room for rounding to 23 or 24.
  EXPECT_NEAR(sized->lineHeight(), 20 * 1.164f, 1.0f);
  // Counts the atlas bytes above half coverage; an atlas that was allocated but never filled would
  // give 0.
  int lit = 0;
  for (uint8_t v : sized->atlas()) lit += v > 128;
  EXPECT_GT(lit, 1000);
  EXPECT_EQ(&font->AtSize(20), sized);  // baked once
  // A size above the limit is clamped to kMaxBakedSize, not refused.
  EXPECT_EQ(font->AtSize(1000).pixelSize(), Font::kMaxBakedSize);
}

TEST_F(TextLayoutTest, UnknownCharactersDrawAsAQuestionMark) {
  EXPECT_FLOAT_EQ(sized->Glyph(U'\u4E2D').advance, sized->Glyph(U'?').advance);
  EXPECT_TRUE(sized->Glyph(U'\u20AC').visible);
  EXPECT_FALSE(sized->Glyph(U' ').visible);
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesAndNewLinesAndLongWordsBetweenLetters) {
  float word = sized->MeasureWidth("coins");
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // Widths are multiples of one word: 2.5 words hold "coins coins" because the space is narrower
  // than half a word, and the third word moves down.
  const Case cases[] = {
      {"coins coins", word * 3, {"coins coins"}},
      {"coins coins coins", word * 2.5f, {"coins coins", "coins"}},
      {"coins\ncoins", word * 10, {"coins", "coins"}},
      {"coinscoins", word * 1.5f, {"coinscoi", "ns"}},  // hard break, no space to break at
      {"", word, {""}},
  };
  for (const Case& c : cases) {
    TextLayout layout = LayOutText(*sized, c.text, Rect(0, 0, c.width, 100), TextAnchor::UpperLeft);
    std::vector<std::string> lines;
    // begin and end are byte offsets with end exclusive; the space or new line at a break belongs
    // to neither line.
    for (const TextLine& line : layout.lines)
      lines.push_back(c.text.substr(line.begin, line.end - line.begin));
    if (c.text == "coinscoins") {
      // Where exactly the word breaks depends on the glyphs; it breaks once, keeping every letter.
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0] + lines[1], c.text);
      continue;
    }
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  Rect box(100, 100, 400, 200);
  float width = sized->MeasureWidth("1250");
  struct Case {
    TextAnchor anchor;
    float x, top;  // where the line starts and where the block's top is
  };
  float lineHeight = sized->lineHeight();
  // The box spans x 100 to 500 and y 100 to 300, so its centre is (300, 200). A centred single
  // line has its top half a line height above 200, and a lower one a full line height above 100.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100, 300},
      {TextAnchor::MiddleCenter, 300 - width / 2, 200 + lineHeight / 2},
      {TextAnchor::LowerRight, 500 - width, 100 + lineHeight},
  };
  for (const Case& c : cases) {
    TextLayout layout = LayOutText(*sized, "1250", box, c.anchor);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.lines[0].x, c.x, 0.01f);
    EXPECT_NEAR(layout.lines[0].baseline + sized->ascent(), c.top, 0.01f);
    EXPECT_EQ(layout.glyphs.size(), 4u);
  }
}

TEST_F(TextLayoutTest, TheCaretStandsAfterTheCharactersBeforeIt) {
  std::string text = "Zo\xC3\xA9";  // Zoé: the caret after é is 4 bytes in
  TextLayout layout = LayOutText(*sized, text, Rect(10, 0, 300, 40), TextAnchor::MiddleLeft);
  // Positions count bytes: 2 is after "Zo", 4 after both bytes of the last letter, and 99 is
  // clamped to the end of the text.
  EXPECT_NEAR(PlaceCaret(*sized, text, layout, 0).x, 10, 0.01f);
  EXPECT_NEAR(PlaceCaret(*sized, text, layout, 2).x, 10 + sized->MeasureWidth("Zo"), 0.01f);
  EXPECT_NEAR(PlaceCaret(*sized, text, layout, 4).x, 10 + sized->MeasureWidth(text), 0.01f);
  EXPECT_NEAR(PlaceCaret(*sized, text, layout, 99).x, 10 + sized->MeasureWidth(text), 0.01f);
}

}  // namespace
}  // namespace gw
