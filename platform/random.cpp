/*
 * Maps 32-bit draws from one seeded engine to ints, floats and points; the number and order of
 * draws decide what later calls return.
 */
#include "platform/random.h"

#include <algorithm>

namespace bg {

void Random::reseed(std::uint64_t seed) {
  std::seed_seq seq{std::uint32_t(seed), std::uint32_t(seed >> 32)};
  engine_.seed(seq);
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Lemire's multiply-and-reject: unbiased and the same everywhere.
  const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a));
  std::uint64_t m = std::uint64_t(nextU32()) * span;
  std::uint32_t low = std::uint32_t(m);
  if (low < span) {
    // This is 2^32 mod span, the count of low words to reject. For span 10 it is 6: a draw of 2^31
    // gives m = 5 * 2^32 with low 0, so it is drawn again.
    const std::uint32_t threshold = std::uint32_t((0x100000000ull - span) % span);
    while (low < threshold) {
      m = std::uint64_t(nextU32()) * span;
      low = std::uint32_t(m);
    }
  }
  return int(std::int64_t(a) + std::int64_t(m >> 32));
}

float Random::value() { return float(double(nextU32()) / 4294967295.0); }

float Random::range(float a, float b) {
  // a + (b - a) * 1 can round past b; keep the result between the bounds.
  float v = a + (b - a) * value();
  return a <= b ? std::clamp(v, a, b) : std::clamp(v, b, a);
}

glm::vec3 Random::insideUnitSphere() {
  while (true) {
    glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    // Points outside the ball are redrawn, so the number of draws used varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::insideUnitCircle() {
  while (true) {
    glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace bg
