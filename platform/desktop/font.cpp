/*
 * Loads a TrueType font and turns text into textured quads. Glyphs are rendered as signed distance
 * fields at one bake size the first time they are asked for, packed into a single atlas and cached
 * with their metrics, which layout and measuring then scale to the wanted size. The atlas rows
 * touched since the last upload are tracked for whoever owns the texture. If loading fails, ok_ is
 * not set, and measuring gives zero and layout no quads.
 */
#include "platform/desktop/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log.h"

namespace bg {

// The stb font info points into data, so the bytes must stay unchanged for as long as info is
// used.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

// Malformed input never stops decoding: it yields U+FFFD and resumes one byte later. For a good
// sequence, E4 B8 AD gives 4, then 0x138, then 0x4E2D.
std::vector<std::uint32_t> decodeUtf8(std::string_view s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow; a stray continuation byte matches no
    // pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The second test catches a sequence cut off by the end of the string, before the loop below
    // would read past it.
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((n >> 6) != 2) bad = true;
      cp = (cp << 6) | (n & 0x3Fu);
    }
    if (bad) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so in E4 41 42 the letters A and B survive.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(extra) + 1;
  }
  return out;
}

Font::Font(const std::string& path, const Log& log) : impl_(std::make_unique<Impl>()), log_(log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.errorf("font: cannot open {}", path);
    return;
  }
  impl_->data.assign(std::istreambuf_iterator<char>(in), {});
  int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
    log.errorf("font: {} is not a TrueType font", path);
    return;
  }
  // All stored metrics are in pixels at kBakeSize; users multiply by fontSize / kBakeSize.
  scale_ = stbtt_ScaleForPixelHeight(&impl_->info, kBakeSize);
  int a, d, g;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  ascent_ = float(a) * scale_;
  descent_ = float(d) * scale_;
  lineGap_ = float(g) * scale_;
  atlas_.assign(std::size_t(kAtlasSize) * kAtlasSize, 0);
  changedFirst_ = 0;  // the first upload clears the whole texture
  changedEnd_ = kAtlasSize;
  ok_ = true;
}

Font::~Font() = default;

// The result refers into the cache, which a full atlas empties, so don't keep it across another
// call that may bake a glyph.
const Font::Glyph& Font::glyph(std::uint32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  Glyph g;
  int advance, lsb;
  stbtt_GetCodepointHMetrics(&impl_->info, int(cp), &advance, &lsb);
  g.advance = float(advance) * scale_;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The outline has value 128, falling to 0 at kPadding pixels outside it; halfway out it is 64.
  unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, scale_, int(cp), kPadding, 128, 128.0f / kPadding, &w, &h,
                                              &xoff, &yoff);
  if (sdf && w > 0 && h > 0) {
    // Glyphs fill shelves from left to right, and a new shelf starts below the tallest glyph of
    // the current one. The extra 1 keeps an empty texel between neighbours.
    if (shelfX_ + w + 1 > kAtlasSize) {
      shelfX_ = 0;
      shelfY_ += shelfHeight_ + 1;
      shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) {
      // A full atlas starts over; texts re-request their glyphs.
      log_.warning("font: glyph atlas full, starting over");
      glyphs_.clear();
      std::fill(atlas_.begin(), atlas_.end(), std::uint8_t(0));
      shelfX_ = shelfY_ = shelfHeight_ = 0;
      changedFirst_ = 0;
      changedEnd_ = kAtlasSize;
    }
    for (int y = 0; y < h; ++y)
      std::copy_n(sdf + y * w, w, atlas_.begin() + std::ptrdiff_t((shelfY_ + y) * kAtlasSize + shelfX_));
    // stb measures y downward to the bitmap's top, while the offset is its lower left corner with
    // y up: yoff -20 and height 26 give -6, six pixels below the baseline.
    g.offset = {float(xoff), -float(yoff + h)};
    g.size = {float(w), float(h)};
    g.uvMin = {float(shelfX_) / kAtlasSize, float(shelfY_) / kAtlasSize};
    g.uvMax = {float(shelfX_ + w) / kAtlasSize, float(shelfY_ + h) / kAtlasSize};
    g.hasBitmap = true;
    changedFirst_ = std::min(changedFirst_, shelfY_);
    changedEnd_ = std::max(changedEnd_, shelfY_ + h);
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    ++version_;
  }
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
  // Glyphs without a bitmap, such as the space, are cached too, for their advance.
  return glyphs_[cp] = g;
}

// The rows are half open, first to end. Resetting to an inverted range lets the next glyph's min
// and max set both ends, and {0, 0} means nothing to upload.
std::pair<int, int> Font::takeChangedRows() {
  std::pair<int, int> rows = changedEnd_ > changedFirst_ ? std::pair{changedFirst_, changedEnd_} : std::pair{0, 0};
  changedFirst_ = kAtlasSize;
  changedEnd_ = 0;
  return rows;
}

float Font::lineWidth(std::string_view text, float fontSize) {
  if (!ok_) return 0.0f;
  float k = fontSize / kBakeSize, w = 0.0f;
  for (std::uint32_t cp : decodeUtf8(text)) w += glyph(cp).advance * k;
  return w;
}

std::vector<GlyphQuad> Font::layout(std::string_view text, float fontSize, glm::vec2 rect, TextAnchor align,
                                    float lineSpacing) {
  std::vector<GlyphQuad> out;
  if (!ok_ || fontSize <= 0.0f) return out;
  float k = fontSize / kBakeSize;
  // Break into lines: at "\n", and before a glyph that would pass the width
  // (at the last space for Latin words, anywhere for Chinese).
  std::vector<std::vector<std::uint32_t>> lines(1);
  float x = 0.0f;
  for (std::uint32_t cp : decodeUtf8(text)) {
    if (cp == '\n') {
      lines.emplace_back();
      x = 0.0f;
      continue;
    }
    float adv = glyph(cp).advance * k;
    auto& line = lines.back();
    // A space never starts a new line but hangs over the edge, and a glyph wider than the rect
    // still goes on an empty line.
    if (x + adv > rect.x + 0.5f && !line.empty() && cp != ' ') {
      std::vector<std::uint32_t> carry;
      auto space = std::find(line.rbegin(), line.rend(), std::uint32_t(' '));
      // If "hello wor" overflows at "l", "wor" moves down and the space is dropped. A space at the
      // very end leaves nothing to carry, so the line simply ends there.
      if (cp < 0x2E80 && space != line.rend() && space != line.rbegin()) {
        auto cut = space.base();  // just after the space
        carry.assign(cut, line.end());
        line.erase(cut - 1, line.end());
      }
      lines.push_back(carry);
      x = 0.0f;
      for (std::uint32_t c : carry) x += glyph(c).advance * k;
    }
    lines.back().push_back(cp);
    x += adv;
  }
  float lineHeight = (ascent_ - descent_ + lineGap_) * k * lineSpacing;
  float blockHeight = lineHeight * float(lines.size());
  // The anchors count row by row from the upper left: 4 is column 1, row 1, the centre. With a
  // rect 100 high and a block of 40, the top lies at 100, 70 or 40.
  int col = int(align) % 3, row = int(align) / 3;
  // The top of the block, y up: upper, middle or lower in the rect.
  float top = row == 0 ? rect.y : row == 1 ? (rect.y + blockHeight) * 0.5f : blockHeight;
  float baseline = top - ascent_ * k;
  for (auto& line : lines) {
    float width = 0.0f;
    for (std::uint32_t c : line) width += glyph(c).advance * k;
    float pen = col == 0 ? 0.0f : col == 1 ? (rect.x - width) * 0.5f : rect.x - width;
    for (std::uint32_t c : line) {
      const Glyph& g = glyph(c);
      if (g.hasBitmap) {
        glm::vec2 min{pen + g.offset.x * k, baseline + g.offset.y * k};
        out.push_back({min, min + g.size * k, g.uvMin, g.uvMax, float(kPadding) * k});
      }
      pen += g.advance * k;
    }
    baseline -= lineHeight;
  }
  return out;
}

}  // namespace bg
