#pragma once
// The debug GUI's controls, drawn by Dear ImGui during the window's GUI pass.

#include <imgui.h>

#include <string>

#include "platform/debug_gui.h"

namespace bg {

// Controls inside one invisible ImGui window that spans the picture. Outside
// the window's GUI pass they draw nothing and are never pressed.
class ImGuiControls final : public DebugGui {
 public:
  bool button(GuiRect r, std::string_view text) override {
    if (!inPass_) return false;
    ImGui::SetCursorPos({r.x, r.y});
    ImGui::PushID(id_++);
    bool pressed = ImGui::Button(std::string(text).c_str(), {r.width, r.height});
    ImGui::PopID();
    return pressed;
  }
  void label(GuiRect r, std::string_view text) override {
    if (!inPass_) return;
    ImGui::SetCursorPos({r.x, r.y});
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
  }
  void beginPass() {
    id_ = 0;
    inPass_ = true;
  }
  void endPass() { inPass_ = false; }

 private:
  int id_ = 0;
  bool inPass_ = false;
};

}  // namespace bg
