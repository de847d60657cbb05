#pragma once
// The debug GUI's controls, drawn by Dear ImGui during the window's GUI pass.

#include <imgui.h>

#include <string>

#include "platform/gui.h"

namespace bg {

// Controls inside one invisible ImGui window that spans the picture.
class ImGuiControls final : public GuiBackend {
 public:
  bool button(const GuiRect& r, std::string_view text) override {
    ImGui::SetCursorPos({r.left, r.top});
    ImGui::PushID(id_++);
    bool pressed = ImGui::Button(std::string(text).c_str(), {r.width, r.height});
    ImGui::PopID();
    return pressed;
  }
  void label(const GuiRect& r, std::string_view text) override {
    ImGui::SetCursorPos({r.left, r.top});
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
  }
  void reset() { id_ = 0; }

 private:
  int id_ = 0;
};

}  // namespace bg
