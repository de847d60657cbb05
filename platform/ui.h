#pragma once
// User-interface controls: canvases laid out in reference pixels, rect
// transforms, images, texts, buttons and canvas groups. The logic drives them;
// the renderer draws them and the user-interface raycaster (ui_layout.h) finds
// them under a pointer. What a click does, and when a button may be clicked, is
// decided here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/scene_graph.h"
#include "platform/sprite.h"

namespace bg {

// The root of a user interface: a rectangle of reference pixels (720 x 1280)
// scaled to fit the screen. Canvases draw over the world in rising sortingOrder.
class Canvas : public Component {
  BG_COMPONENT(Canvas)
 public:
  glm::vec2 referenceSize{720.0f, 1280.0f};
  int sortingOrder = 0;
};

// Placement inside the parent's rectangle, in reference pixels: the anchors are
// shares of the parent's rectangle, the pivot a share of the own one;
// anchoredPosition moves the pivot from the anchors' point, sizeDelta is the
// size beyond the anchors' span. The object's local scale and z rotation apply
// around the pivot.
class RectTransform : public Component {
  BG_COMPONENT(RectTransform)
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  // Asks the window's renderer to draw the element and everything under it
  // from a kept picture: drawn once into a texture, then placed each frame
  // under the element's own transform, and drawn again only when what it
  // shows changes. For a group whose content stands while it moves or scales
  // (a pulsing button). Headless runs and the logic ignore it.
  bool keptPicture = false;

  // Shorthands: a fixed size at an anchor point, or a stretch with margins.
  void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
  }
  void stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
  }
};

// A coloured shape filling the rect (a sprite stretched to it).
class Image : public Component {
  BG_COMPONENT(Image)
 public:
  Sprite sprite;  // its shape; the size comes from the rect
  Color color{1.0f};
  // Set: the colour runs from `color` at the rect's bottom to this at its top
  // (a sky, or a shape drawn opaque over one).
  std::optional<Color> topColor;
  bool raycastTarget = true;
  float fillAmount = 1.0f;  // share shown, from the left
  bool preserveAspect = false;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
  BG_COMPONENT(Text)
 public:
  std::string text;  // UTF-8; "\n" breaks lines, long lines wrap at the rect's width
  float fontSize = 40.0f;  // reference pixels
  Color color{1.0f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1.0f;
  bool raycastTarget = false;
  // A soft dark copy under the glyphs, for texts over bright pictures.
  bool shadow = false;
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
  // Held down by a pointer now (the renderer darkens it).
  bool held() const { return held_; }

  void onPointerDown(const PointerEvent&) override { held_ = pressable(); }
  void onPointerUp(const PointerEvent&) override { held_ = false; }
  void onPointerLeave(const PointerEvent&) override { held_ = false; }
  void onPointerClick(const PointerEvent&) override { press(); }
  bool handlesPointer() const override { return true; }
  void onDisable() override { held_ = false; }

 private:
  bool held_ = false;
};

}  // namespace bg
