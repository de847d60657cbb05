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
// The coloured cap on a pad's top, in world heights for a pad at rest.
inline constexpr float kCapHeight = 0.05f * kPadScaleZ;
inline constexpr float kCapTopY = kPadTopY + 0.006f;
inline constexpr float kCapBottomY = kCapTopY - kCapHeight;

// The camera paints without a depth buffer, in slabs of height from the
// lowest (see Camera::depthFree): under the floor (a pad sinking away), on
// the floor (the marks, then the shadows, then the pads' drums, far to
// near), the pads' caps, and over them (the ball, coins, a pad dropping in).
// Drums and caps are cut at the bounds as they sink or drop through them.
inline constexpr float kPaintBounds[] = {kFloorY + 0.001f, kCapBottomY - 0.0003f, kCapTopY + 0.004f};
inline constexpr float kPaintPeriod = 100.0f;  // the slabs repeat far beyond anything
inline constexpr int kMarkPaintOrder = -2, kShadowPaintOrder = -1;

// Screens: one accent for the buttons, readable on white and on black.
inline constexpr Color kAccent = rgba255(255, 112, 67);
inline constexpr Color kButton = rgba255(84, 96, 120);
inline constexpr Color kGold = rgba255(255, 196, 40);
inline constexpr Color kGrey = rgba255(128, 132, 140);
inline constexpr Color kWhite = rgba255(255, 255, 255);

// The drum from the floor to kPadTopY, for a pad standing at y = -1 (its collider).
MeshPtr padMesh();
// The drum as drawn: its side, from a hair over the floor to a hair under the
// cap, all inside its slab on the floor (the rest of the drum lies inside the
// cap, its top under the cap and its bottom on the floor).
MeshPtr padBodyMesh();
// A thin drum a little wider than the pad, for the coloured cap on top.
MeshPtr padCapMesh();
// A coin: a short cylinder facing along z.
MeshPtr coinMesh();

// "splashDown" (the pad drops into place), "splash" (pressed, then sinking).
std::shared_ptr<const AnimatorController> padMachine();
// A coin turning round, for ever.
std::shared_ptr<const AnimatorController> coinMachine();

}  // namespace bg::splash_look
