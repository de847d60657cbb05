#include "platform/desktop/ui_drawing.h"

#include <algorithm>

#include "platform/desktop/font.h"
#include "platform/desktop/shape_batch.h"
#include "platform/ui.h"

namespace bg {

namespace {

// Paints an opaque upright rect (screen corners `c`) as a plain colour on
// whole pixels; false when it is not one.
bool solidRect(ShapeBatch& batch, const glm::vec3 c[4], glm::vec4 color, glm::vec4 top, glm::vec2 targetSize) {
  // Opaque, upright and at least a pixel each way: a plain colour on whole
  // pixels, where the shape shader would shade and blend every pixel.
  if (color.w < 1.0f || top.w < 1.0f) return false;
  if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
  glm::vec2 lo = glm::round(glm::min(glm::vec2(c[0]), glm::vec2(c[2]))), hi = glm::round(glm::max(glm::vec2(c[0]), glm::vec2(c[2])));
  lo = glm::max(lo, glm::vec2(0.0f));
  hi = glm::min(hi, targetSize);
  if (hi.x - lo.x < 1.0f || hi.y - lo.y < 1.0f) return false;
  const glm::vec3 snapped[4] = {{lo.x, lo.y, 0.0f}, {hi.x, lo.y, 0.0f}, {hi.x, hi.y, 0.0f}, {lo.x, hi.y, 0.0f}};
  // The colours where the snapped and clipped rect's lower and upper rows lie
  // along the quad's own bottom-to-top run (a flipped quad runs downwards).
  // Both ends are opaque and so is every row between: a mix can round the
  // alpha a hair below 1, which would blend the whole rect.
  auto at = [&](float y) {
    if (color == top) return color;
    return glm::vec4(glm::vec3(glm::mix(color, top, (y - c[0].y) / (c[3].y - c[0].y))), 1.0f);
  };
  batch.solid(snapped, at(lo.y), at(hi.y));
  return true;
}

}  // namespace

void uiCorners(const glm::mat4& m, const UiRect& r, glm::vec3 out[4]) {
  const glm::vec2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(p[i], 0.0f, 1.0f));
}

void drawUiText(ShapeBatch& batch, Font& font, const std::string& text, float fontSize, glm::vec2 rectSize, int alignment,
                          const glm::mat4& toScreen, glm::vec2 origin, glm::vec4 color, bool shadow) {
  // The shadow lies this far from the face, reference pixels.
  constexpr glm::vec2 kShadowOffset{2.0f, -3.0f};
  auto quads = font.layout(text, fontSize, rectSize, TextAnchor(alignment));
  // Each glyph's field reaches well past where its edge fades out: keep
  // enough of it for the smoothing and its neighbouring pixels, not the rest.
  const float pixelsPerUnit = glm::length(glm::vec2(toScreen[0])), unitsPerTexel = fontSize / Font::kBakeSize;
  const float keep = (2.5f / std::max(pixelsPerUnit, 1e-3f) + unitsPerTexel);
  for (GlyphQuad& q : quads) {
    float trim = std::max(q.padding - keep, 0.0f);
    glm::vec2 size = q.max - q.min;
    if (trim <= 0.0f || size.x <= 2.0f * trim || size.y <= 2.0f * trim) continue;
    glm::vec2 uvTrim = (q.uvMax - q.uvMin) * (trim / size);
    q.min += trim;
    q.max -= trim;
    q.uvMin += uvTrim;
    q.uvMax -= uvTrim;
  }
  for (const GlyphQuad& q : quads) {
    GlyphPiece g{q.uvMin, q.uvMax, q.uvMin, q.uvMax};
    UiRect r{origin + q.min, origin + q.max};
    if (shadow) {
      // One quad over face and shadow: grown towards the shadow; the atlas
      // runs down where the text runs up.
      const glm::vec2 perUnit = (q.uvMax - q.uvMin) / (q.max - q.min);
      g.shadowShift = glm::vec2(kShadowOffset.x, -kShadowOffset.y) * perUnit;
      g.shadowAlpha = color.w * 0.35f;
      r.min.x += std::min(kShadowOffset.x, 0.0f);
      r.max.x += std::max(kShadowOffset.x, 0.0f);
      r.min.y += std::min(kShadowOffset.y, 0.0f);
      r.max.y += std::max(kShadowOffset.y, 0.0f);
      g.uvMin.x += std::min(g.shadowShift.x, 0.0f);
      g.uvMax.x += std::max(g.shadowShift.x, 0.0f);
      g.uvMin.y += std::min(g.shadowShift.y, 0.0f);
      g.uvMax.y += std::max(g.shadowShift.y, 0.0f);
    }
    glm::vec3 cs[4];
    uiCorners(toScreen, r, cs);
    batch.glyph(cs, g, color);
  }
}

int drawUiElement(ShapeBatch& batch, Font& font, const UiElement& e, glm::vec2 targetSize) {
  if (e.alpha <= 0.0f) return 0;
  int drawn = 0;
  if (auto* img = e.object.getComponent<Image>(); img && img->isActiveAndEnabled()) {
    UiRect r = e.rect;
    if (img->preserveAspect && img->sprite.size.x > 0 && img->sprite.size.y > 0) {
      float want = img->sprite.size.x / img->sprite.size.y;
      glm::vec2 s = r.size();
      glm::vec2 fit = s.x / s.y > want ? glm::vec2(s.y * want, s.y) : glm::vec2(s.x, s.x / want);
      r = {r.center() - fit * 0.5f, r.center() + fit * 0.5f};
    }
    const Button* b = e.object.getComponent<Button>();
    auto shade = [&](glm::vec4 c) {
      c.w *= e.alpha;
      if (b && b->held()) c = glm::vec4(glm::vec3(c) * 0.8f, c.w);
      else if (b && (!b->interactable || !e.interactable)) c = glm::vec4(glm::vec3(c) * 0.78f, c.w * 0.5f);
      return c;
    };
    const glm::vec4 c = shade(img->color), top = img->topColor ? shade(*img->topColor) : c;
    glm::vec3 cs[4];
    uiCorners(e.toScreen, r, cs);
    if (!(img->sprite.shape == Shape::Rect && img->fillAmount >= 1.0f && solidRect(batch, cs, c, top, targetSize)))
      batch.quad(cs, r.size(), img->sprite, c, img->fillAmount, top);
    ++drawn;
  }
  if (auto* t = e.object.getComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty()) {
    glm::vec4 c = t->color;
    c.w *= e.alpha;
    drawUiText(batch, font, t->text, t->fontSize, e.rect.size(), int(t->alignment), e.toScreen, e.rect.min, c,
               t->shadow);
    ++drawn;
  }
  return drawn;
}

}  // namespace bg
