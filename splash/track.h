#pragma once
// The splash game's track rules, as plain data and free functions: the four
// directions a pad can carry (by its object name), where the pad after it goes,
// how the ball hops off it, the rule that keeps the track from folding straight
// back, and how far the difficulty may shrink the pads.
#include <glm/glm.hpp>

#include <array>
#include <string_view>

namespace bg::track {

// Indexes into kNames: the pad's name says where the ball hops from it and
// where the pad after it lies.
enum Direction { kForward = 0, kBack = 1, kRight = 2, kLeft = 3 };
inline constexpr std::array<const char*, 4> kNames{"forward", "back", "right", "left"};

struct DirectionRow {
  glm::vec2 next;          // (x, z) of the next pad per unit of spacing
  glm::vec3 nextRotation;  // Euler degrees given to the next pad
  glm::vec3 hop;           // the ball's velocity on landing
  float yaw;               // the ball's yaw on landing, degrees
};
inline constexpr std::array<DirectionRow, 4> kRows{{
    {{0.0f, 1.0f}, {-90.0f, -180.0f, 0.0f}, {0.0f, 12.0f, 3.5f}, -90.0f},
    {{0.0f, -1.0f}, {-90.0f, 0.0f, 0.0f}, {0.0f, 12.0f, -3.5f}, 90.0f},
    {{1.0f, 0.0f}, {-90.0f, 90.0f, 0.0f}, {3.5f, 12.0f, 0.0f}, 0.0f},
    {{-1.0f, 0.0f}, {-90.0f, -90.0f, 0.0f}, {-3.5f, 12.0f, 0.0f}, 180.0f},
}};

// Every new pad stands at this height.
inline constexpr float kPadY = -1.0f;

// The index of a direction name, or -1 for any other name.
int indexOf(std::string_view name);

// The drawn direction of a new pad, corrected against the direction of the pad
// it follows so that the track never turns straight back. After "right" a
// drawn "left" becomes "back"; the other rows keep the followed direction.
int withoutReversal(int drawn, int followed);

// Where the pad after a pad of direction `followed` at `from` stands.
glm::vec3 nextPadPosition(glm::vec3 from, int followed, float spacing);

// Difficulty: each step shrinks new pads and their spacing, down to a floor
// where a pad is still one the ball can land on. The step size is the game's;
// the floor keeps every pad reachable (unbounded, pads would reach size 0 and
// turn inside out after 14 steps).
inline constexpr float kScaleStep = 0.05f;
inline constexpr float kSpacingStep = 0.1f;
inline constexpr int kMaxShrinkSteps = 8;  // scale 0.7 -> 0.3, spacing 1.7-2.3 -> 0.9-1.5

}  // namespace bg::track
