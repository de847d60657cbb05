#pragma once
// The immediate-mode debug GUI, for Component::onGui: buttons and labels at
// pixel rectangles (origin top left, as immediate-mode GUIs place them). A
// renderer supplies the back end; without one (headless) nothing shows and no
// button is ever pressed.

#include <string_view>

namespace bg {

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class DebugGui {
 public:
  virtual ~DebugGui() = default;
  // True on the frame the button was pressed.
  virtual bool button(GuiRect rect, std::string_view label) = 0;
  virtual void label(GuiRect rect, std::string_view text) = 0;
};

// The back end used when nothing draws.
class NullDebugGui final : public DebugGui {
 public:
  bool button(GuiRect, std::string_view) override { return false; }
  void label(GuiRect, std::string_view) override {}
};

}  // namespace bg
