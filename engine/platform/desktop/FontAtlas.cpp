/*
 * Reads a TrueType file into memory and bakes its glyphs into single-channel atlases with
 * stb_truetype, one atlas per pixel size. Font::Load reads and checks the file; AtSize bakes a
 * size on its first request and returns the stored SizedFont afterwards. A baked SizedFont keeps a
 * raw pointer to the Font's stbtt_fontinfo, which in turn points into the file bytes, so the Font
 * must outlive the sizes it hands out. Measuring text adds the baked advances to kerning read from
 * that same font data.
 */
#include "engine/platform/desktop/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/desktop/Utf8.h"

namespace gw {

// Wraps the stb struct so that the header can name it by a forward declaration and do without
// stb_truetype.h.
struct FontInfoHolder {
  stbtt_fontinfo info;
};

namespace {

// `count` consecutive code points from `first`: {0x20, 95} covers 0x20 to 0x7E.
struct CodeRange {
  char32_t first;
  int count;
};

// Latin-1 and the marks that texts typed by designers tend to hold (quotes, dashes, ellipsis,
// bullet, euro, multiplication sign), plus the replacement character.
constexpr CodeRange kRanges[] = {{0x20, 95},  {0xA0, 96},  {0x2013, 2}, {0x2018, 2}, {0x201C, 2},
                                 {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}, {0xFFFD, 1}};

}  // namespace

const GlyphBox& SizedFont::Glyph(char32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  return it != glyphs_.end() ? it->second : fallback_;
}

float SizedFont::Kerning(char32_t left, char32_t right) const {
  if (!fontInfo_) return 0;
  const auto* info = static_cast<const stbtt_fontinfo*>(fontInfo_);
  // stb answers in unscaled font units; scale_ turns them into pixels of this size.
  return scale_ * static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(left),
                                                                   static_cast<int>(right)));
}

float SizedFont::MeasureWidth(std::string_view utf8) const {
  float width = 0;
  char32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    // NextCodePoint moves `i` on, which is why the loop has no step of its own.
    char32_t cp = NextCodePoint(utf8, i);
    if (previous) width += Kerning(previous, cp);
    width += Glyph(cp).advance;
    previous = cp;
  }
  return width;
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<Font>();
  };
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return fail("cannot open font file '" + path + "'");
  std::unique_ptr<Font> font(new Font());
  // The file was opened at its end, so the position is its size; the seek back must come before
  // the read.
  std::streamoff size = in.tellg();
  in.seekg(0);
  font->data_.resize(size > 0 ? static_cast<size_t>(size) : 0);
  if (!in.read(reinterpret_cast<char*>(font->data_.data()), size))
    return fail("cannot read font file '" + path + "'");
  font->info_ = std::make_unique<FontInfoHolder>();
  int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
  if (font->data_.size() < 12 || offset < 0 ||
      !stbtt_InitFont(&font->info_->info, font->data_.data(), offset))
    return fail("'" + path + "' is not a TrueType font");
  return font;
}

// Defined here, where FontInfoHolder is complete, because unique_ptr needs the full type to delete
// it.
Font::~Font() = default;

SizedFont& Font::AtSize(int pixelSize) {
  // Clamped before the lookup, so that requests for 160 and 200 share one entry.
  pixelSize = std::clamp(pixelSize, 4, kMaxBakedSize);
  auto& slot = sizes_[pixelSize];
  if (slot) return *slot;
  slot = std::make_unique<SizedFont>();
  SizedFont& sized = *slot;
  const stbtt_fontinfo* info = &info_->info;
  sized.pixelSize_ = pixelSize;
  sized.fontInfo_ = info;
  // The size is the em square, as designers size text; DejaVu's line is about 1.16 em.
  sized.scale_ = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &lineGap);
  sized.ascent_ = sized.scale_ * static_cast<float>(ascent);
  sized.descent_ = sized.scale_ * static_cast<float>(descent);
  // descent is negative, so subtracting it adds the depth: 1900 - (-480) + 0 makes 2380 font
  // units.
  sized.lineHeight_ = sized.scale_ * static_cast<float>(ascent - descent + lineGap);

  int glyphCount = 0;
  for (const CodeRange& r : kRanges) glyphCount += r.count;
  // Sized once, before the ranges take pointers into it; growing it later would leave them
  // dangling.
  std::vector<stbtt_packedchar> packed(static_cast<size_t>(glyphCount));
  std::vector<stbtt_pack_range> ranges;
  size_t at = 0;
  for (const CodeRange& r : kRanges) {
    stbtt_pack_range range{};
    range.font_size = -static_cast<float>(pixelSize);  // negative: em size, as above
    range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
    range.num_chars = r.count;
    range.chardata_for_range = packed.data() + at;
    ranges.push_back(range);
    at += static_cast<size_t>(r.count);
  }
  // Start from the area the glyphs need and grow until they fit.
  int width = 256, height = 256;
  // The shorter side doubles, width first on a tie. At 32 pixels the 205 glyphs ask for 209920
  // pixels, so 256x256 becomes 512x256 and then 512x512.
  while (static_cast<long>(width) * height < static_cast<long>(glyphCount) * pixelSize * pixelSize)
    (width <= height ? width : height) *= 2;
  for (;;) {
    sized.atlas_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    stbtt_pack_context pack;
    bool ok = false;
    // One pixel of padding keeps neighbouring glyphs from bleeding into each other under linear
    // filtering.
    if (stbtt_PackBegin(&pack, sized.atlas_.data(), width, height, 0, 1, nullptr)) {
      ok = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges.data(),
                                static_cast<int>(ranges.size())) != 0;
      stbtt_PackEnd(&pack);
    }
    // Ends at the first size that holds all glyphs, or once the width reaches 4096, and keeps the
    // last result either way.
    if (ok || width >= 4096) break;
    (width <= height ? width : height) *= 2;
  }
  sized.atlasWidth_ = width;
  sized.atlasHeight_ = height;

  at = 0;
  // The same order as when the ranges were set up, so `at` meets each character's own entry.
  for (const CodeRange& r : kRanges)
    for (int i = 0; i < r.count; ++i, ++at) {
      const stbtt_packedchar& pc = packed[at];
      GlyphBox box;
      box.advance = pc.xadvance;
      box.visible = pc.x1 > pc.x0 && pc.y1 > pc.y0;
      // stb measures y downwards from the baseline; the interface's y grows upwards.
      box.x0 = pc.xoff;
      box.x1 = pc.xoff2;
      // Flipping the sign also swaps the edges: yoff -20 and yoff2 4 become y0 = -4 and y1 = 20.
      box.y0 = -pc.yoff2;
      box.y1 = -pc.yoff;
      box.u0 = static_cast<float>(pc.x0) / static_cast<float>(width);
      box.u1 = static_cast<float>(pc.x1) / static_cast<float>(width);
      // v0 belongs to the bottom edge y0, hence the larger atlas row.
      box.v0 = static_cast<float>(pc.y1) / static_cast<float>(height);
      box.v1 = static_cast<float>(pc.y0) / static_cast<float>(height);
      sized.glyphs_[r.first + static_cast<char32_t>(i)] = box;
    }
  // Must follow the loop: before the map holds '?', Glyph would return the still empty fallback_
  // itself.
  sized.fallback_ = sized.Glyph(U'?');
  return sized;
}

// The asset folder comes first, so a font placed there wins over the system's.
std::string FindDefaultFontFile(const std::string& assetDir) {
  const std::string candidates[] = {
      assetDir + "/fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
  // With an error code the check does not throw; a path that cannot be examined counts as absent.
  std::error_code ec;
  for (const std::string& path : candidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

}  // namespace gw
