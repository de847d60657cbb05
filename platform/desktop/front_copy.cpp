/*
 * Recognises a software rasteriser by its GL renderer string, and copies window rects to the front
 * through the display and drawable that open() keeps.
 */
#include "platform/desktop/front_copy.h"

#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstring>

namespace bg {

bool softwareRasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // Null without a current context, and strstr needs a real string.
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "swrast"})
    if (std::strstr(name, software)) return true;
  return false;
}

bool FrontCopy::open() {
  // Cleared first, so a failed reopen leaves copy() doing nothing.
  display_ = nullptr;
  Display* display = glXGetCurrentDisplay();
  if (!display || !epoxy_has_glx(display)) return false;
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!drawable || !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return false;
  display_ = display;
  drawable_ = drawable;
  return true;
}

void FrontCopy::copy(const PixelBox& rect) const {
  if (!display_ || rect.empty()) return;
  // Takes a size, not a far corner: x0 10, x1 30 gives width 20.
  glXCopySubBufferMESA(static_cast<Display*>(display_), GLXDrawable(drawable_), rect.x0, rect.y0, rect.x1 - rect.x0,
                       rect.y1 - rect.y0);
}

}  // namespace bg
