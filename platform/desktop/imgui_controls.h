#pragma once
// The debug GUI drawn by Dear ImGui: the window installs it as the engine's
// DebugGui and opens it only around its own GUI pass; any other call (a pass
// run outside the window's frame) draws nothing and presses nothing.

#include <imgui.h>

#include <string>

#include "platform/debug_gui.h"

namespace bg {

class ImGuiControls final : public DebugGui {
 public:
  bool button(GuiRect r, std::string_view text) override {
    if (!open_) return false;
    ImGui::SetCursorPos({r.x, r.y});
    ImGui::PushID(id_++);
    bool pressed = ImGui::Button(std::string(text).c_str(), {r.width, r.height});
    ImGui::PopID();
    return pressed;
  }
  void label(GuiRect r, std::string_view text) override {
    if (!open_) return;
    ImGui::SetCursorPos({r.x, r.y});
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
  }
  // Around the pass, inside an ImGui window that spans the picture.
  void begin() {
    open_ = true;
    id_ = 0;
  }
  void end() { open_ = false; }

 private:
  bool open_ = false;
  int id_ = 0;
};

}  // namespace bg
