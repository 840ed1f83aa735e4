#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// One glyph ready to draw: its rectangle relative to the pen (pixels, y up from the baseline) and
// its place in the atlas (0..1, v down).
struct GlyphBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
  bool visible = false;  // false for spaces
};

// A font baked at one pixel size (the em size): Latin-1 and the common typographic marks in a
// single-channel atlas. Characters outside that set draw as '?'.
class SizedFont {
 public:
  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineHeight() const { return lineHeight_; }
  int atlasWidth() const { return atlasWidth_; }
  int atlasHeight() const { return atlasHeight_; }
  const std::vector<uint8_t>& atlas() const { return atlas_; }

  const GlyphBox& Glyph(char32_t codePoint) const;
  float Kerning(char32_t left, char32_t right) const;
  float MeasureWidth(std::string_view utf8) const;

  // Set by the renderer that uploads the atlas; 0 until then.
  unsigned texture = 0;

 private:
  friend class Font;
  int pixelSize_ = 0;
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  int atlasWidth_ = 0, atlasHeight_ = 0;
  std::vector<uint8_t> atlas_;
  std::map<char32_t, GlyphBox> glyphs_;
  GlyphBox fallback_;
  const void* fontInfo_ = nullptr;  // the owning Font's stbtt_fontinfo
  float scale_ = 0;
};

// A TrueType font file, baked at the sizes asked for (each once).
class Font {
 public:
  static constexpr int kMaxBakedSize = 160;

  // Null, with the reason in `error`, when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The font at `pixelSize` (clamped to 4..kMaxBakedSize; larger text scales the biggest bake).
  SizedFont& AtSize(int pixelSize);
  const std::map<int, std::unique_ptr<SizedFont>>& bakedSizes() const { return sizes_; }

 private:
  Font() = default;
  std::vector<unsigned char> data_;
  std::unique_ptr<struct FontInfoHolder> info_;
  std::map<int, std::unique_ptr<SizedFont>> sizes_;
};

// The DejaVu Sans file of the system (or of `<assetDir>/fonts`), empty when none is found.
std::string FindDefaultFontFile(const std::string& assetDir);

}  // namespace gw
