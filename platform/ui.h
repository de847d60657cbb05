#pragma once
// User-interface controls that the logic drives: texts, buttons and canvas
// groups. Their drawing and the pointer raycast come with the renderer; what a
// click does, and when a button may be clicked, is decided here.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene_graph.h"

namespace bg {

class Text : public Component {
  BG_COMPONENT(Text)
 public:
  std::string text;
};

// Alpha, interactivity and pointer blocking for an object and its children.
class CanvasGroup : public Component {
  BG_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// A click handler bound by name: an operation of a component on a target object.
struct ClickBinding {
  GameObject target;
  std::string operation;
  Arg argument;
};

class Button : public Component {
  BG_COMPONENT_OPS(Button)
 public:
  bool interactable = true;
  std::vector<ClickBinding> onClick;
  // Handlers added by code (the games bind their video and rating buttons so).
  std::vector<std::function<void()>> listeners;

  void addListener(std::function<void()> f) { listeners.push_back(std::move(f)); }
  void removeAllListeners() { listeners.clear(); }
  void bind(GameObject target, std::string operation, Arg argument = {}) {
    onClick.push_back({target, std::move(operation), std::move(argument)});
  }

  // Whether a player could press it now: active, enabled, interactable, and
  // no canvas group above it that refuses interaction.
  bool pressable() const;
  // Presses it as a player would; false (and nothing happens) when not pressable.
  bool press();
  void Press() { press(); }
  void onPointerClick(const PointerEvent&) override { press(); }
};

}  // namespace bg
