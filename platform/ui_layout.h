#pragma once
// User-interface layout and the user-interface raycast, shared by the renderer
// and the pointer: pure math on the rect transforms, so it runs headless too.

#include <glm/glm.hpp>

#include <functional>
#include <memory>

#include "platform/pointer.h"
#include "platform/scene_graph.h"

namespace bg {

class Engine;
class World;
class Canvas;

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// One element as laid out: its rect in its own unscaled frame, the matrix from
// that frame to screen pixels (origin bottom left), and what its canvas groups
// say about it.
struct UiElement {
  GameObject object;
  UiRect rect;
  glm::mat4 toScreen{1.0f};
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
  int canvasOrder = 0;
};

// Reference pixels per screen pixel inverse: the screen size over the reference
// size, the smaller of the two axes so the whole canvas stays visible.
float canvasScale(glm::vec2 screenSize, glm::vec2 referenceSize);

// A rect transform's rect inside its parent's rect (both in the parent's frame).
UiRect layoutRect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                  glm::vec2 sizeDelta, const UiRect& parent);

// Every active element under every active canvas, in drawing order: canvases
// by rising sorting order, then depth first in child order.
void forEachUiElement(const World& world, glm::vec2 screenSize, const std::function<void(const UiElement&)>& visit);
// The elements under `parent` (not itself), laid out from it as given (its
// rect, its matrix to the screen, what its groups say): what forEachUiElement
// visits below it, placed by another matrix (a picture of the element drawn
// elsewhere, kept_pictures.h).
void forEachUiElementBelow(const UiElement& parent, const std::function<void(const UiElement&)>& visit);
// The one element of an object, if it is under a canvas and active.
bool findUiElement(const World& world, glm::vec2 screenSize, GameObject object, UiElement& out);

// The object that takes a pointer at a screen point: the topmost raycast target
// whose groups let rays through, given to its nearest button if it has one.
GameObject uiRaycast(const World& world, glm::vec2 screenSize, glm::vec2 screenPoint);

// Installs the user-interface raycaster (priority 0) for the engine's pointers.
void installUiRaycaster(Engine& engine);

}  // namespace bg
