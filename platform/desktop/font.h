#pragma once
// Fonts for texts: a TrueType face read with stb_truetype, glyphs rendered on
// demand as signed distance fields into one atlas (so one size scales crisply
// to every text size), and the layout of a text in a rect. No GL here: the
// renderer uploads the atlas when it changed.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace bg {

class Log;

struct GlyphQuad {
  glm::vec2 min, max;      // in the text's frame, reference pixels, y up
  glm::vec2 uvMin, uvMax;  // in the atlas
  float padding = 0.0f;    // of the field around the glyph's box, each side, reference pixels
};

class Font {
 public:
  static constexpr int kAtlasSize = 2048;
  static constexpr float kBakeSize = 40.0f;  // pixel height of the field glyphs
  static constexpr int kPadding = 5;

  // Opens a font file (the first face of a collection). Check ok().
  Font(const std::string& path, const Log& log);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  bool ok() const { return ok_; }

  // Lays out UTF-8 text in a rect (min at the origin), wrapping at its width.
  std::vector<GlyphQuad> layout(std::string_view text, float fontSize, glm::vec2 rectSize, TextAnchor alignment,
                                float lineSpacing = 1.0f);
  // The width of one line, in reference pixels at a font size.
  float lineWidth(std::string_view text, float fontSize);

  // The atlas: one byte per texel; `atlasVersion` rises when glyphs were added.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  int atlasVersion() const { return version_; }
  // The atlas rows [first, end) changed since the last call ({0, 0}: none), so
  // an upload sends those rows alone, not the whole atlas for one new glyph.
  std::pair<int, int> takeChangedRows();

 private:
  struct Glyph {
    float advance = 0;          // at the bake size
    glm::vec2 offset{0}, size{0};  // of the field bitmap, at the bake size, y up from the baseline
    glm::vec2 uvMin{0}, uvMax{0};
    bool hasBitmap = false;
  };
  const Glyph& glyph(std::uint32_t codepoint);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
  float scale_ = 1.0f;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::unordered_map<std::uint32_t, Glyph> glyphs_;
  std::vector<std::uint8_t> atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int version_ = 0;
  int changedFirst_ = kAtlasSize, changedEnd_ = 0;
  const Log& log_;
};

// Decodes UTF-8; a malformed byte yields U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

}  // namespace bg
