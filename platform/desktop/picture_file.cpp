#include "platform/desktop/picture_file.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

namespace bg {

bool savePicture(unsigned fbo, int x, int y, int w, int h, const std::string& path) {
  std::vector<unsigned char> pixels(std::size_t(w) * std::size_t(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  if (fbo == 0) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the picture is opaque
  // GL rows run bottom up; PNG rows top down.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

}  // namespace bg
