/*
 * Turns the rect transforms under each top-level canvas into rects and screen matrices, then uses
 * the same walk to find what a pointer hits. A canvas gives the root frame, and visitTree hands a
 * frame down the tree, each object adding its own rect, turn, scale and group settings before it
 * is visited and its children after it. Lookup and raycast both run on this walk, so they agree
 * with whatever else is placed by it. The raycast depends on the visiting order, since a later hit
 * replaces an earlier one. Installing adds a subsystem that registers the raycast with the
 * engine's pointers.
 */
#include "platform/ui_layout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg {

// A 1080x1920 screen over a 540x1200 reference gives 2.0 and 1.6, so 1.6 is used. A reference
// without a positive size on both axes gives 1 instead of a division by zero.
float canvasScale(glm::vec2 screen, glm::vec2 reference) {
  if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

// The size adds to the span between the anchors, and the pivot is the point that the position
// moves. On one axis, in a parent from 0 to 200, both anchors at 0.5, pivot 0.5, position 10 and
// size delta 50 give 85 to 135. With anchors 0 and 1, position 0 and size delta -20, the rect
// stretches from 10 to 190.
UiRect layoutRect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                  glm::vec2 sizeDelta, const UiRect& parent) {
  glm::vec2 a0 = parent.min + parent.size() * anchorMin;
  glm::vec2 a1 = parent.min + parent.size() * anchorMax;
  glm::vec2 size = (a1 - a0) + sizeDelta;
  glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
  UiRect r;
  r.min = pivotAt - size * pivot;
  r.max = r.min + size;
  return r;
}

namespace {

struct Frame {
  UiRect rect;
  glm::mat4 toScreen;
  float alpha;
  bool blocks;
  bool interactable;
};

void visitTree(GameObject o, const Frame& parent, int order, const std::function<void(const UiElement&)>& visit) {
  if (!o.activeInHierarchy()) return;
  // An object without a rect transform passes its parent's rect and matrix on unchanged.
  Frame f = parent;
  if (auto* rt = o.getComponent<RectTransform>(); rt) {
    f.rect = layoutRect(rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta, parent.rect);
    glm::vec2 pivotAt = f.rect.min + f.rect.size() * rt->pivot;
    glm::vec3 s = o.localScale();
    // Read from right to left: bring the pivot to the origin, scale, rotate, move back. The rect
    // itself stays unscaled, so scale and rotation live in the matrix alone.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(pivotAt, 0.0f)) * glm::mat4_cast(o.localRotation()) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(s.x, s.y, 1.0f)) *
                      glm::translate(glm::mat4(1.0f), glm::vec3(-pivotAt, 0.0f));
    f.toScreen = parent.toScreen * local;
  }
  if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
    // Alphas multiply, 0.5 inside 0.5 giving 0.25, while a flag turned off by an outer group
    // cannot be turned on again below it.
    f.alpha *= g->alpha;
    f.blocks = f.blocks && g->blocksRaycasts;
    f.interactable = f.interactable && g->interactable;
  }
  visit(UiElement{o, f.rect, f.toScreen, f.alpha, f.blocks, f.interactable, order});
  for (GameObject c : o.children()) visitTree(c, f, order, visit);
}

std::vector<Canvas*> sortedCanvases(const World& world) {
  std::vector<Canvas*> canvases;
  for (Component* component : world.componentsOfType<Canvas>()) {
    if (!component->isActiveAndEnabled()) continue;
    auto* c = static_cast<Canvas*>(component);
    // A canvas inside another canvas is drawn as part of it.
    if (!c->gameObject().parent().alive() || !c->gameObject().parent().getComponentInParent<Canvas>())
      canvases.push_back(c);
  }
  // The sort is stable, so canvases of equal order keep the order the world lists them in and do
  // not swap between frames.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

}  // namespace

void forEachUiElement(const World& world, glm::vec2 screen, const std::function<void(const UiElement&)>& visit) {
  for (Canvas* canvas : sortedCanvases(world)) {
    float scale = canvasScale(screen, canvas->referenceSize);
    // The canvas takes the whole screen in its own units, so one axis may exceed the reference: at
    // scale 1.6, 1080x1920 pixels become 675x1200 units.
    glm::vec2 size = screen / scale;
    Frame root{{glm::vec2(0.0f), size}, glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)), 1.0f, true, true};
    GameObject o = canvas->gameObject();
    // The canvas object itself spans the canvas; its rect transform, if any, is ignored.
    if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
      root.alpha = g->alpha;
      root.blocks = g->blocksRaycasts;
      root.interactable = g->interactable;
    }
    visit(UiElement{o, root.rect, root.toScreen, root.alpha, root.blocks, root.interactable, canvas->sortingOrder});
    for (GameObject c : o.children()) visitTree(c, root, canvas->sortingOrder, visit);
  }
}

// The parent's values already include its own groups, so they are not applied a second time here.
void forEachUiElementBelow(const UiElement& parent, const std::function<void(const UiElement&)>& visit) {
  const Frame f{parent.rect, parent.toScreen, parent.alpha, parent.blocksRaycasts, parent.interactable};
  for (GameObject c : parent.object.children()) visitTree(c, f, parent.canvasOrder, visit);
}

// When nothing matches, `out` is left as it was.
bool findUiElement(const World& world, glm::vec2 screen, GameObject object, UiElement& out) {
  bool found = false;
  forEachUiElement(world, screen, [&](const UiElement& e) {
    if (e.object == object) {
      out = e;
      found = true;
    }
  });
  return found;
}

GameObject uiRaycast(const World& world, glm::vec2 screen, glm::vec2 point) {
  GameObject hit;
  forEachUiElement(world, screen, [&](const UiElement& e) {
    if (!e.blocksRaycasts) return;
    bool target = false;
    if (auto* img = e.object.getComponent<Image>(); img && img->isActiveAndEnabled() && img->raycastTarget) target = true;
    if (auto* txt = e.object.getComponent<Text>(); txt && txt->isActiveAndEnabled() && txt->raycastTarget) target = true;
    if (!target) return;
    // The point is taken back into the element's unscaled frame, so a rotated or scaled element is
    // tested on its real shape.
    glm::vec4 local = glm::inverse(e.toScreen) * glm::vec4(point, 0.0f, 1.0f);
    if (e.rect.contains(glm::vec2(local))) hit = e.object;  // later elements draw on top
  });
  if (!hit.alive()) return {};
  // The climb starts at the hit object itself, so a label inside a button yields the button.
  for (GameObject o = hit; o.alive(); o = o.parent())
    if (o.getComponent<Button>()) return o;
  return hit;
}

namespace {

class UiRaycaster final : public PointerRaycaster {
 public:
  int priority() const override { return 0; }
  GameObject raycast(Engine& engine, glm::vec2 screen) override {
    return uiRaycast(engine.world(), {float(engine.screen().width()), float(engine.screen().height())}, screen);
  }
};

// Owns the raycaster for the engine's lifetime.
class UiPointerSubsystem final : public Subsystem {
 public:
  explicit UiPointerSubsystem(Engine& engine) : engine_(engine) { engine.pointers().add(&raycaster_); }
  // The pointers hold only the raycaster's address, so it must be taken out before the member is
  // gone.
  ~UiPointerSubsystem() override { engine_.pointers().remove(&raycaster_); }

 private:
  Engine& engine_;
  UiRaycaster raycaster_;
};

}  // namespace

void installUiRaycaster(Engine& engine) {
  if (!engine.subsystem<UiPointerSubsystem>()) engine.addSubsystem(std::make_unique<UiPointerSubsystem>(engine));
}

}  // namespace bg
