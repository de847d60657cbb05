#pragma once
// Presenting a frame by copying rects of the window's back buffer to the
// front (GLX_MESA_copy_sub_buffer) instead of swapping: the back buffer then
// keeps the whole picture from frame to frame, so a frame draws only what
// changed. It pays on a software rasteriser, where a frame costs what its
// pixels cost; a GPU swaps (and may leave the back buffer undefined).

#include "platform/desktop/damage.h"

namespace bg {

// Whether the current GL context rasterises in software (Mesa's llvmpipe,
// softpipe or swrast).
bool softwareRasteriser();

class FrontCopy {
 public:
  // Takes the current GL context's GLX drawable; false (and no copies) where
  // the context is not GLX's or lacks the extension.
  bool open();
  bool ok() const { return display_ != nullptr; }
  // Copies a rect of window pixels (from the bottom left) to the front.
  void copy(const PixelBox& rect) const;

 private:
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
};

}  // namespace bg
