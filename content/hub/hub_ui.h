#pragma once
// Small makers for the hub's drawn user interface: shapes and texts placed by
// their centre in reference pixels from the parent's lower-left corner. The
// hub's scene and the cards' pictures are written with these, so their values
// read as a list of shapes.

#include <string>
#include <string_view>

#include "platform/render.h"
#include "platform/scene_graph.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace bg {

class World;

namespace hub {

// Places an object's rect: centre `center` from the parent's lower-left
// corner, size `size`, pivot in the middle so scaling and turning keep the
// centre where it is.
RectTransform& placeAt(GameObject o, glm::vec2 center, glm::vec2 size);

// A shape filling a rect. Decorations take no pointer; a button's own panel does.
// `degrees` turns it counter-clockwise around its centre (children turn with it).
GameObject shape(World& w, GameObject parent, std::string_view name, Shape s, glm::vec2 center, glm::vec2 size,
                 Color color, float degrees = 0.0f);
// The same shape on an existing object (a button's panel, a backdrop).
Image& paint(GameObject o, std::string_view name, Shape s, Color color, float radius = 0.25f);

// A text in a rect: one line centred unless `alignment` says otherwise.
GameObject text(World& w, GameObject parent, std::string_view name, std::string_view content, glm::vec2 center,
                glm::vec2 size, float fontSize, Color color, bool shadow = false,
                TextAnchor alignment = TextAnchor::MiddleCenter);
// The same text on an existing object.
Text& write(GameObject o, std::string_view content, float fontSize, Color color, bool shadow = false,
            TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace hub
}  // namespace bg
