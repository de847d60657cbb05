#pragma once
// The screen kit: the makers every scene builder lays out its user interface
// with - panels, shapes, texts, buttons bound to an operation, icons - and the
// few world-side makers the builders share (a sprite object).
//
// One coordinate rule. A rect hangs from an ANCHOR of its parent (shares of the
// parent's rect: {0, 0} the lower-left corner, {0.5, 1} the middle of the top
// edge) and sits OFFSET reference pixels (720 x 1280 frame, y up) from that
// point. The offset moves the rect's pivot: with `at` the pivot is the same
// point of the rect as the anchor is of the parent, so a rect at kTop with
// offset {0, -150} has its top edge 150 px below the parent's top; with
// `centred` the offset moves the rect's centre, for rects that pulse or turn
// around their middle. Sizes are reference pixels.
//
// A screen, as a designer writes it:
//
//   CanvasGroup& pause = kit::panel(w, canvas, "[PAUSE]");
//   kit::dim(w, pause.gameObject(), kit::kDim);                  // the game behind, darker; takes the pointer
//   GameObject card = kit::shape(w, pause.gameObject(), "Card", Shape::RoundedRect,
//                                kit::at(kit::kCenter, {0, 40}, {560, 640}), {kPanel, 0.1f, true});
//   kit::text(w, card, "Title", "Paused", kit::at(kit::kTop, {0, -80}, {500, 90}), {70, kInk});
//   GameObject resume = kit::button(w, card, "SetGameFromPause", kit::at(kit::kBottom, {0, 270}, {380, 100}),
//                                   Shape::RoundedRect, {kAccent, 0.45f}, {controller, "SetGameFromPause"});
//   kit::caption(w, resume, "Resume", {42, kWhite, true});
//   kit::icon(w, resume, "Icon", Shape::Triangle, {40, 40}, kWhite, {-120, 0});
//
// Every maker names the object it creates and the sprite it draws after
// `name`, and returns the object (or the component a caller goes on to fill).

#include <string>
#include <string_view>

#include "platform/render.h"
#include "platform/scene_graph.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "shell/texts.h"

namespace bg {

class World;

namespace kit {

// The reference frame every canvas is laid out in.
inline constexpr glm::vec2 kReferenceSize{720.0f, 1280.0f};

// Anchor points of a parent's rect.
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};

// Where a rect sits in its parent (see the rule above).
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 pivot{0.5f};
};

// The rect's own point at the anchor: its matching corner or edge sits `offset` from the parent's.
constexpr Place at(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) { return {anchor, offset, size, anchor}; }
// The rect's centre sits `offset` from the anchor; it scales and turns around that centre.
constexpr Place centred(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  return {anchor, offset, size, kCenter};
}
// A rect by its centre on a grid drawn from the parent's lower-left corner (a picture's shapes).
constexpr Place onGrid(glm::vec2 center, glm::vec2 size) { return centred(kBottomLeft, center, size); }

// How a shape is filled. `radius` rounds a RoundedRect's corners (a share of
// the shorter side: 1 is a pill); a shape that takes the pointer blocks what
// is under it (a card, a dimmed backdrop, a button's face).
struct Fill {
  Color color{1.0f};
  float radius = 0.25f;
  bool takesPointer = false;
};

// How a text is set: size in reference pixels, one line centred unless the
// alignment says otherwise; the shadow is a soft dark copy for texts over
// bright pictures.
struct TextStyle {
  float size = 40.0f;
  Color color{1.0f};
  bool shadow = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

// What a button calls when pressed: an operation by name on a target's
// components, with an argument. An empty operation leaves the button for the
// game to bind in code (its video and rating buttons).
struct Action {
  GameObject target;
  std::string operation;
  Arg argument{};
};

// Whether a button answers a press by itself: the shared press effect
// (ButtonEffect: darkens while held, the tag picks its scaling), or nothing
// beyond what the game does.
enum class Feedback { Effect, None };

// ---- placing ----------------------------------------------------------------
// Sets (adding if needed) the object's rect transform.
RectTransform& place(GameObject o, const Place& p);
// An empty rect: a holder for other rects.
GameObject rect(World& w, GameObject parent, std::string_view name, const Place& p);
// A rect over the whole of its parent.
GameObject fill(World& w, GameObject parent, std::string_view name);
// A full-screen panel with its canvas group (the games fade and block panels through it).
CanvasGroup& panel(World& w, GameObject parent, std::string_view name);
// Turns a rect counter-clockwise around its pivot (children turn with it).
GameObject turn(GameObject o, float degrees);

// ---- drawing ------------------------------------------------------------------
// An image on an existing object, its sprite named after the object.
Image& paint(GameObject o, Shape s, const Fill& f);
// An image of a given sprite (a character's picture, whose name the game reads).
GameObject image(World& w, GameObject parent, std::string_view name, const Place& p, Sprite sprite, const Fill& f);
// A shape filling a rect.
GameObject shape(World& w, GameObject parent, std::string_view name, Shape s, const Place& p, const Fill& f);
// A rect over the whole parent in one colour that takes the pointer: the scene
// behind a card, dimmed, and kept from being pressed.
GameObject dim(World& w, GameObject parent, Color color, std::string_view name = "Dim");
// A small picture centred on its parent (offset from the centre), taking no pointer.
GameObject icon(World& w, GameObject parent, std::string_view name, Shape s, glm::vec2 size, Color color,
                glm::vec2 offset = {0.0f, 0.0f});

// The colour a translucent `paint` shows over an opaque `under`, as one opaque
// colour: a shape over a known background drawn without blending, which
// software GL fills far faster.
constexpr Color over(Color paint, Color under) {
  return {paint.x * paint.w + under.x * (1.0f - paint.w), paint.y * paint.w + under.y * (1.0f - paint.w),
          paint.z * paint.w + under.z * (1.0f - paint.w), 1.0f};
}

// ---- texts ----------------------------------------------------------------------
// A phrase of the text table in the player's language (the setting "Language").
std::string_view say(const World& w, const texts::Phrase& phrase);
// A text on an existing object.
Text& write(GameObject o, std::string_view content, const TextStyle& style);
// A text in a rect.
Text& text(World& w, GameObject parent, std::string_view name, std::string_view content, const Place& p,
           const TextStyle& style);
// A button's caption, "Label", centred on it; `size` defaults to the button's own.
Text& caption(World& w, GameObject button, std::string_view content, const TextStyle& style,
              glm::vec2 size = {0.0f, 0.0f});

// ---- buttons --------------------------------------------------------------------
// A button: a shape that takes the pointer, bound to `action`.
GameObject button(World& w, GameObject parent, std::string_view name, const Place& p, Shape s, const Fill& f,
                  const Action& action, Feedback feedback = Feedback::Effect);

// ---- the world --------------------------------------------------------------------
// A sprite object at a local position, drawn in `order` among the world's sprites.
GameObject sprite(World& w, GameObject parent, std::string_view name, Sprite picture, Color color, glm::vec3 at,
                  int order);

}  // namespace kit
}  // namespace bg
