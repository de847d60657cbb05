#pragma once
// Small builders for the tower's screens: panels, boxes, labels and buttons on
// the 720 x 1280 reference canvas. Positions are anchored; sizes in pixels.

#include <string>
#include <string_view>

#include "platform/render.h"
#include "platform/scene_graph.h"
#include "platform/ui.h"

namespace bg::tower_ui {

// A full-screen panel with its canvas group.
CanvasGroup& panel(World& w, GameObject parent, std::string_view name);
// A shape at an anchor of the parent.
GameObject box(World& w, GameObject parent, std::string_view name, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, Shape shape, Color color);
// A text filling a rect at an anchor of the parent.
Text& label(World& w, GameObject parent, std::string_view name, std::string_view text, glm::vec2 anchor,
            glm::vec2 position, glm::vec2 size, float fontSize, Color color);
// A button named after its operation, bound to it on `target`; a rounded
// face with a caption (an empty caption gives none).
GameObject button(World& w, GameObject parent, std::string_view name, GameObject target,
                  std::string_view operation, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, Color color,
                  std::string_view caption, Arg argument = {});
// An icon drawn on a button or box, taking no pointer.
GameObject icon(World& w, GameObject parent, std::string_view name, Shape shape, glm::vec2 size, Color color,
                glm::vec2 position = {0.0f, 0.0f});

}  // namespace bg::tower_ui
