#pragma once
// The immediate-mode debug GUI, for components' onGui hooks: controls at pixel
// rects measured from the screen's top-left corner. Outside the GUI pass, and
// headless, controls draw nothing and are never pressed.

#include <glm/glm.hpp>

#include <string_view>

namespace bg {

// A rect of screen pixels: left, top, width, height.
struct GuiRect {
  float left = 0, top = 0, width = 0, height = 0;
};

// What draws the controls during the GUI pass (the window's Dear ImGui).
class GuiBackend {
 public:
  virtual ~GuiBackend() = default;
  virtual bool button(const GuiRect& rect, std::string_view label) = 0;
  virtual void label(const GuiRect& rect, std::string_view text) = 0;
};

namespace gui {
// True in the frame the button was clicked.
bool button(const GuiRect& rect, std::string_view label);
void label(const GuiRect& rect, std::string_view text);

// The back end that serves the current GUI pass; the renderer sets it around
// World::runGui and clears it after.
void setBackend(GuiBackend* backend);
}  // namespace gui

}  // namespace bg
