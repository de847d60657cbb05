#include "platform/gui.h"

namespace bg::gui {

namespace {
// Immediate-mode calls have no context argument: the pass's back end is the
// one piece of state they reach, and it is set only while the pass runs.
GuiBackend*& current() {
  static GuiBackend* backend = nullptr;
  return backend;
}
}  // namespace

bool button(const GuiRect& rect, std::string_view text) { return current() ? current()->button(rect, text) : false; }
void label(const GuiRect& rect, std::string_view text) {
  if (current()) current()->label(rect, text);
}
void setBackend(GuiBackend* backend) { current() = backend; }

}  // namespace bg::gui
