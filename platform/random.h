#pragma once
// The one seedable random generator for all game code. Same seed, same numbers,
// on every machine: the mapping to ranges is our own, not the standard
// library's distributions (whose output differs between implementations).

#include <glm/glm.hpp>

#include <cstdint>
#include <random>

namespace bg {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { reseed(seed); }
  void reseed(std::uint64_t seed);

  // An int in [a, b): the upper bound is excluded; a when b <= a.
  int range(int a, int b);
  // A float in [a, b]: both bounds included.
  float range(float a, float b);
  // A float in [0, 1], both included.
  float value();
  glm::vec3 insideUnitSphere();
  glm::vec2 insideUnitCircle();
  std::uint32_t nextU32() { return std::uint32_t(engine_()); }

 private:
  std::mt19937 engine_;
};

}  // namespace bg
