#pragma once
// The splash game's pictures, made in code: the pad's mesh (a drum standing
// on the floor, its axis along local z, as the pads are turned upright), the
// animations of pads and coins, and the shared colours of the screens.
#include <memory>

#include "platform/animator.h"
#include "platform/mesh.h"
#include "platform/render.h"

namespace bg::splash_look {

// World heights: the floor the marks lie on, a pad's top face.
inline constexpr float kFloorY = -1.42f;
inline constexpr float kPadTopY = -0.85f;
inline constexpr float kBallRadius = 0.3f;
// A pad's drum in its own frame (before the pad's scale of 1.5 along z).
inline constexpr float kPadRadius = 1.0f;
inline constexpr float kPadScaleZ = 1.5f;

// Screens: one accent for the buttons, readable on white and on black.
inline constexpr Color kAccent = rgba255(255, 112, 67);
inline constexpr Color kButton = rgba255(84, 96, 120);
inline constexpr Color kGold = rgba255(255, 196, 40);
inline constexpr Color kGrey = rgba255(128, 132, 140);
inline constexpr Color kWhite = rgba255(255, 255, 255);

// The drum from the floor to kPadTopY, for a pad standing at y = -1.
MeshPtr padMesh();
// The same drum, a little taller, for the coloured cap on top.
MeshPtr padCapMesh();
// A coin: a short cylinder facing along z.
MeshPtr coinMesh();

// "splashDown" (the pad drops into place), "splash" (pressed, then sinking).
std::shared_ptr<const AnimatorController> padMachine();
// A coin turning round, for ever.
std::shared_ptr<const AnimatorController> coinMachine();

}  // namespace bg::splash_look
