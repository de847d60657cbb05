#include "platform/desktop/framebuffer.h"

#include <epoxy/gl.h>

namespace bg {

void Framebuffer::resize(int w, int h) {
  if (w == width_ && h == height_ && fbo_) return;
  release();
  width_ = w;
  height_ = h;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(2, rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
  // 16-bit depth, no stencil: nothing draws with a stencil, and software GL
  // moves half the bytes of a 24/8 buffer in every clear and test.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT16, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Framebuffer::release() {
  if (!fbo_) return;
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(2, rb_);
  fbo_ = 0;
}

}  // namespace bg
