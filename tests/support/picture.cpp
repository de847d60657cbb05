/*
 * Decodes a screenshot into packed RGB bytes and reads colours back from it by screen point.
 */
#include "tests/support/picture.h"

#include <stb_image.h>

namespace bg::testing {

glm::vec3 Picture::at(int x, int y) const {
  // Rows are stored top first, so y is flipped: in a picture 1280 high, y = 0 reads row 1279.
  std::size_t i = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 3;
  return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
}

glm::vec3 Picture::atReference(glm::vec2 reference) const {
  float s = float(width) / 720.0f;
  return at(int(reference.x * s), int(reference.y * s));
}

Picture loadPicture(const std::string& path) {
  Picture p;
  int n = 0;
  if (unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 3)) {
    p.rgb.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 3);
    stbi_image_free(data);
  }
  return p;
}

}  // namespace bg::testing
