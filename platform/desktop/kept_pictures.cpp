#include "platform/desktop/kept_pictures.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/desktop/font.h"
#include "platform/desktop/ui_drawing.h"
#include "platform/ui.h"

namespace bg {

namespace {

// Texture pixels around the elements' rects: a shape's smoothing and its
// pieces reach a pixel or two past its rect, a text's shadow a few units.
constexpr float kMarginUnits = 4.0f;
constexpr int kMaxTextureSize = 4096;

glm::mat4 translation(glm::vec2 by) { return glm::translate(glm::mat4(1.0f), glm::vec3(by, 0.0f)); }

// The texture pixels per unit for a group drawn at `screen` pixels per unit:
// the oversampled figure on steps of a quarter, each holding the scales from
// 0.89 to 1.12 times a power of 1.25, so that a group breathing round its
// rest scale (1 to 1.06) keeps one picture. It depends on the scale alone,
// never on the scales before: the same frame shows the same picture however
// the window came to its size.
float densityFor(float screen) {
  const float step = std::ceil(std::log(screen) / std::log(KeptPictures::kStep) - 0.5f);
  return KeptPictures::kOversample * std::pow(KeptPictures::kStep, step);
}

// Whether the group's own image is an opaque rounded rect or rect over all of
// its rect (the face the rest lies on), and its corner radius.
bool opaqueFace(const UiElement& e, float& radius) {
  auto* img = e.object.getComponent<Image>();
  if (!img || !img->isActiveAndEnabled() || img->preserveAspect || img->fillAmount < 1.0f) return false;
  if (img->sprite.shape != Shape::Rect && img->sprite.shape != Shape::RoundedRect) return false;
  const Button* b = e.object.getComponent<Button>();
  const bool greyed = b && !b->held() && (!b->interactable || !e.interactable);
  const float top = img->topColor ? img->topColor->w : img->color.w;
  if (greyed || std::min(img->color.w, top) * e.alpha < 1.0f) return false;
  const glm::vec2 half = e.rect.size() * 0.5f;
  radius = img->sprite.shape == Shape::RoundedRect ? std::clamp(img->sprite.radius, 0.0f, 1.0f) * std::min(half.x, half.y)
                                                   : 0.0f;
  return true;
}

// The group's transform with its own scale put on steps that move the edges
// of its wider side by kLeastMove pixels (a scale of exactly 1 stays 1): a
// slow pulse is then drawn in steps a screen hardly shows, and the frames
// between leave its pixels as they were. The step depends on the transform
// alone, never on the frames before, so a frame shows the same picture
// however the group came to its scale.
glm::mat4 steppedPlace(const UiElement& e, glm::vec2 pivot) {
  const glm::vec3 s = e.object.localScale();
  if (s.x == 0.0f || s.y == 0.0f) return e.toScreen;
  const glm::vec2 half = e.rect.size() * 0.5f;
  // Pixels an edge moves for a change of the scale by one.
  const float reach = std::max(glm::length(glm::vec2(e.toScreen[0])) * half.x / std::abs(s.x),
                               glm::length(glm::vec2(e.toScreen[1])) * half.y / std::abs(s.y));
  if (!(reach > KeptPictures::kLeastMove)) return e.toScreen;
  const float step = KeptPictures::kLeastMove / reach;
  auto stepped = [step](float v) { return 1.0f + std::round((v - 1.0f) / step) * step; };
  const glm::vec3 at(e.rect.min + e.rect.size() * pivot, 0.0f);
  return e.toScreen * glm::translate(glm::mat4(1.0f), at) *
         glm::scale(glm::mat4(1.0f), glm::vec3(stepped(s.x) / s.x, stepped(s.y) / s.y, 1.0f)) *
         glm::translate(glm::mat4(1.0f), -at);
}

}  // namespace

void keptPicturePieces(glm::vec2 half, const UiRect* face, float radius, glm::vec2 margin,
                       std::vector<glm::vec2>& opaque, std::vector<glm::vec2>& blended) {
  opaque.clear();
  blended.clear();
  auto cell = [](std::vector<glm::vec2>& out, glm::vec2 lo, glm::vec2 hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
  };
  if (!face) {
    cell(blended, -half, half);
    return;
  }
  // The face's opaque inside as a cross: a band across clear of the corners
  // and one up and down; the picture is cut along every side of both.
  const glm::vec2 r = glm::max(glm::vec2(radius), margin);
  const UiRect across{{face->min.x + r.x, face->min.y + margin.y}, {face->max.x - r.x, face->max.y - margin.y}};
  const UiRect upDown{{face->min.x + margin.x, face->min.y + r.y}, {face->max.x - margin.x, face->max.y - r.y}};
  std::vector<float> cuts[2];
  for (int axis = 0; axis < 2; ++axis) {
    cuts[axis] = {-half[axis], half[axis]};
    for (const UiRect& band : {across, upDown})
      if (band.max.x > band.min.x && band.max.y > band.min.y)
        for (float v : {band.min[axis], band.max[axis]}) cuts[axis].push_back(std::clamp(v, -half[axis], half[axis]));
    std::sort(cuts[axis].begin(), cuts[axis].end());
    cuts[axis].erase(std::unique(cuts[axis].begin(), cuts[axis].end()), cuts[axis].end());
  }
  auto inside = [](const UiRect& band, glm::vec2 p) {
    return p.x > band.min.x && p.x < band.max.x && p.y > band.min.y && p.y < band.max.y;
  };
  for (std::size_t j = 0; j + 1 < cuts[1].size(); ++j)
    for (std::size_t i = 0; i + 1 < cuts[0].size(); ++i) {
      const glm::vec2 lo{cuts[0][i], cuts[1][j]}, hi{cuts[0][i + 1], cuts[1][j + 1]};
      const glm::vec2 middle = (lo + hi) * 0.5f;
      cell(inside(across, middle) || inside(upDown, middle) ? opaque : blended, lo, hi);
    }
}

KeptPictures::KeptPictures(const Log& log, Font& font, std::function<void(ShapeBatch&)> beforeDraw)
    : font_(font), batch_(log, list_) {
  batch_.beforeDraw = [this, beforeDraw = std::move(beforeDraw)] { beforeDraw(batch_); };
}

KeptPictures::~KeptPictures() {
  for (auto& [id, p] : pictures_) release(p);
}

void KeptPictures::release(Picture& p) {
  glDeleteFramebuffers(1, &p.framebuffer);
  glDeleteTextures(1, &p.texture);
  p = {};
}

void KeptPictures::beginFrame() {
  for (auto& [id, p] : pictures_) p.used = false;
}

void KeptPictures::endFrame() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.used) {
      ++it;
    } else {
      release(it->second);
      it = pictures_.erase(it);
    }
  }
}

bool KeptPictures::draw(const UiElement& e, ShapeBatch& out, int& drawn) {
  auto* rt = e.object.getComponent<RectTransform>();
  if (!rt || !rt->keptPicture) return false;
  if (e.alpha <= 0.0f) return true;  // nothing to see
  const std::uint64_t id = (std::uint64_t(e.object.id().index) << 32) | e.object.id().generation;
  Picture& p = pictures_[id];
  p.used = true;
  const glm::mat4 toScreen = steppedPlace(e, rt->pivot);
  const glm::vec2 screen{glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
  if (screen.x <= 1e-6f || screen.y <= 1e-6f) return true;

  // The group and its elements in the picture's frame: units of the group's
  // frame times the density, without the group's own transform.
  glm::vec2 density{densityFor(screen.x), densityFor(screen.y)};
  glm::vec2 shift(0.0f), size(0.0f);
  for (int attempt = 0; attempt < 2; ++attempt) {
    elements_.clear();
    UiElement root = e;
    root.toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(density, 1.0f));
    elements_.push_back(root);
    forEachUiElementBelow(root, [&](const UiElement& el) { elements_.push_back(el); });
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const UiElement& el : elements_) {
      glm::vec3 c[4];
      uiCorners(el.toScreen, el.rect, c);
      for (const glm::vec3& v : c) {
        lo = glm::min(lo, glm::vec2(v));
        hi = glm::max(hi, glm::vec2(v));
      }
    }
    const glm::vec2 margin = glm::ceil(density * kMarginUnits) + 2.0f;
    shift = glm::floor(lo) - margin;
    size = glm::ceil(hi) + margin - shift;
    const float largest = std::max(size.x, size.y);
    if (largest <= float(kMaxTextureSize)) break;
    density *= float(kMaxTextureSize - 64) / largest;
  }
  const glm::ivec2 pixels(size);
  if (pixels.x < 1 || pixels.y < 1) return true;
  for (UiElement& el : elements_) el.toScreen = translation(-shift) * el.toScreen;

  if (pixels != p.size || density != p.density || !p.framebuffer) {
    release(p);
    p.used = true;
    p.size = pixels;
    p.density = density;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unsized and in the window's own order: software GL then keeps the
    // texture as it keeps its framebuffers and samples it faster than in the
    // layout it picks for RGBA8.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.x, pixels.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &p.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      // No picture to keep (the GL refuses the texture): the group is drawn directly.
      release(p);
      return false;
    }
  }

  // Recorded every frame; drawn into the texture only when it changed.
  list_.reset();
  list_.state = {};
  list_.state.framebuffer = p.framebuffer;
  list_.state.viewport = list_.state.scissor = {0, 0, pixels.x, pixels.y};
  list_.clear(glm::vec4(0.0f), true, false);
  batch_.beginFrame();
  batch_.setProjection(glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f), size);
  for (const UiElement& el : elements_) drawn += drawUiElement(batch_, font_, el, size);
  batch_.flush();
  const std::uint64_t key = list_.key();
  if (key != p.key) {
    batch_.upload();
    list_.play({{0, 0, pixels.x, pixels.y}}, p.framebuffer);
    p.key = key;
  }

  // Placed under the group's transform: the picture's rect in the group's frame.
  const UiRect rect{shift / density, (shift + size) / density};
  glm::vec3 corners[4];
  uiCorners(toScreen, rect, corners);
  const glm::vec2 half = rect.size() * 0.5f;
  float radius = 0.0f;
  const bool faced = opaqueFace(e, radius);
  const UiRect face{e.rect.min - rect.center(), e.rect.max - rect.center()};
  // Opaque only where every texel a pixel reads is: past the face's smoothed
  // edge (under a texel) plus the filter's reach (a texel), and a screen pixel.
  const glm::vec2 margin = glm::max(2.0f / density, 1.5f / screen);
  keptPicturePieces(half, faced ? &face : nullptr, radius, margin, opaque_, blended_);
  out.picture(corners, half, opaque_, false, p.texture, key);
  out.picture(corners, half, blended_, true, p.texture, key);
  return true;
}

}  // namespace bg
