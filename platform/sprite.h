#pragma once
// Sprites: flat pictures made in code. A sprite is a named procedural shape
// (drawn by the shape shader), so games compare and swap sprites by name as
// they would pictures.

#include <glm/glm.hpp>

#include <string>

namespace bg {

enum class Shape {
  Rect,
  RoundedRect,  // corner radius: `radius`, a share of the shorter half side
  Circle,       // an ellipse filling the sprite
  Ring,         // `thickness`: share of the radius
  RingArc,      // a ring part from `arcStart` to `arcEnd` degrees, counter-clockwise from +x
  Line,         // a capsule along x
  // Icons, drawn inside the sprite's square.
  Star, Triangle, Diamond, Heart, Cross, Check, Speaker, SpeakerOff, Back, Pause, Home, Lock, Coin, Acorn,
};

struct Sprite {
  std::string name;
  Shape shape = Shape::Rect;
  glm::vec2 size{1.0f, 1.0f};  // world units (and reference pixels on a user-interface image)
  float radius = 0.25f;
  float thickness = 0.2f;
  float arcStart = 0.0f;
  float arcEnd = 180.0f;

  bool operator==(const Sprite&) const = default;
};

// Common sprites by shape.
Sprite makeSprite(std::string name, Shape shape, glm::vec2 size = {1.0f, 1.0f});
Sprite makeRingArc(std::string name, float startDegrees, float endDegrees, float thickness, float diameter = 1.0f);

}  // namespace bg
