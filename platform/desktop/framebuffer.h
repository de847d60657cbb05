#pragma once
// An offscreen OpenGL framebuffer with colour and depth, optionally
// multisampled. The window draws the world's meshes into a multisampled one
// and resolves it into a plain one before copying it into the window. Needs a
// current GL context for its whole life.

namespace bg {

class Framebuffer {
 public:
  explicit Framebuffer(int samples) : samples_(samples) {}
  ~Framebuffer() { release(); }
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // Makes it w x h pixels (a no-op when it already is).
  void resize(int w, int h);
  unsigned id() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();

  int samples_;
  unsigned fbo_ = 0;
  unsigned rb_[2] = {0, 0};
  int width_ = 0, height_ = 0;
};

}  // namespace bg
