/*
 * Samples the picture about once a second of unscaled engine time and reports when it has stayed
 * the same long enough. visibleHash feeds the live cameras, renderers, images and texts into one
 * Hasher, kind by kind, and afterFrame compares the result with the previous sample. The hash
 * depends on the order in which the world returns the components, as well as on their values.
 */
#include "app/stall_watch.h"

#include <cstring>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg {

namespace {

// FNV-1a, 64 bits: fast, and the same on every machine.
class Hasher {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  void number(float f) {
    if (f == 0.0f) f = 0.0f;  // -0 and 0 look the same
    bytes(&f, sizeof f);
  }
  void color(const Color& c) {
    number(c.x);
    number(c.y);
    number(c.z);
    number(c.w);
  }
  void matrix(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) number(m[c][r]);
  }
  // The length goes first, so that "ab" then "c" does not feed the same bytes as "a" then "bc".
  void text(const std::string& s) {
    const std::uint64_t size = s.size();
    bytes(&size, sizeof size);
    bytes(s.data(), s.size());
  }
  void tag(char t) { bytes(&t, 1); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

template <class T, class Each>
void eachLive(World& world, Each each) {
  for (Component* c : world.componentsOfType<T>())
    if (c->isActiveAndEnabled()) each(static_cast<T&>(*c));
}

}  // namespace

std::uint64_t visibleHash(World& world) {
  Hasher h;
  eachLive<Camera>(world, [&](Camera& c) {  // a moving camera moves the picture
    h.tag('c');
    h.matrix(c.gameObject().localToWorld());
  });
  eachLive<SpriteRenderer>(world, [&](SpriteRenderer& r) {
    h.tag('s');
    h.matrix(r.gameObject().localToWorld());
    h.color(r.color);
    h.color(tintOf(r.material));
  });
  eachLive<MeshRenderer>(world, [&](MeshRenderer& r) {
    h.tag('m');
    h.matrix(r.gameObject().localToWorld());
    h.color(tintOf(r.material));
  });
  eachLive<Image>(world, [&](Image& i) {
    h.tag('i');
    h.matrix(i.gameObject().localToWorld());
    h.color(i.color);
    if (i.topColor) h.color(*i.topColor);
    h.number(i.fillAmount);
  });
  eachLive<Text>(world, [&](Text& t) {
    h.tag('t');
    h.matrix(t.gameObject().localToWorld());
    h.color(t.color);
    h.text(t.text);
  });
  return h.value();
}

std::optional<Stall> StallWatch::afterFrame(Engine& engine) {
  sinceSample_ += engine.time().unscaledDeltaAsDouble();
  // The small allowance catches sums that rounding leaves just under one second.
  if (sinceSample_ + 1e-9 < 1.0) return std::nullopt;
  // Long frames count in full: with frames of 0.4 s the sample comes at 1.2 s and adds 1.2, not 1.
  const double stretch = sinceSample_;
  sinceSample_ = 0.0;
  const std::uint64_t now = visibleHash(engine.world());
  if (!last_ || *last_ != now) {
    last_ = now;
    still_ = 0.0;
    reported_ = false;
    return std::nullopt;
  }
  still_ += stretch;
  // The first sample only sets the baseline, so with a limit of 10 and one-second samples the
  // report comes at second 11.
  if (reported_ || still_ + 1e-9 < limit_) return std::nullopt;
  reported_ = true;
  return Stall{engine.scenes().activeName(), still_};
}

}  // namespace bg
