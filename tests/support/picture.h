#pragma once
// A screenshot read back for the windowed tests: colours at screen points.

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace bg::testing {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  bool empty() const { return rgb.empty(); }
  // x from the left, y from the bottom, as screen points; colours in [0, 1].
  glm::vec3 at(int x, int y) const;
  // A point of the 720 x 1280 reference layout, scaled to this picture.
  glm::vec3 atReference(glm::vec2 reference) const;
};

// An empty picture when the file cannot be read.
Picture loadPicture(const std::string& path);

}  // namespace bg::testing
