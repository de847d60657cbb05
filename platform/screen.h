#pragma once
// The screen: its size in pixels and the capture of a frame to a PNG file.

#include <functional>
#include <string>

namespace bg {

class Screen {
 public:
  // The reference size that the user interface is laid out in.
  static constexpr int kReferenceWidth = 720;
  static constexpr int kReferenceHeight = 1280;

  int width() const { return width_; }
  int height() const { return height_; }
  void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  // Whether the frames' pictures are drawn: a window sets it while it is
  // open; headless runs leave it off. Work done only for the picture
  // (culling what is out of view, a painter's order) may skip while it is off.
  bool pictureDrawn() const { return pictureDrawn_; }
  void setPictureDrawn(bool drawn) { pictureDrawn_ = drawn; }

  // Saves the next drawn frame as a PNG file. False where nothing draws
  // (headless), with the reason in the log.
  bool capture(const std::string& path);
  using CaptureHandler = std::function<bool(const std::string&)>;
  void setCaptureHandler(CaptureHandler handler) { capture_ = std::move(handler); }

 private:
  int width_ = kReferenceWidth;
  int height_ = kReferenceHeight;
  CaptureHandler capture_;
  bool pictureDrawn_ = false;
};

}  // namespace bg
