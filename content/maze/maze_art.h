#pragma once
// The tilt maze's look and sound, made in code: the palette of the wooden
// board, the sizes of its cells, ball and walls, and the screens' colours.

#include <vector>

#include "platform/audio.h"
#include "platform/render.h"

namespace bg::maze_art {

// Sizes in world units.
inline constexpr float kCell = 2.0f;
inline constexpr float kBallRadius = 0.55f;
inline constexpr float kFloorThickness = 0.5f;
inline constexpr float kWallHeight = 1.1f;
inline constexpr float kCupDepth = 1.0f;

// The board.
inline constexpr Color kSky = rgba255(38, 70, 108);
inline constexpr Color kFloor = rgba255(206, 162, 104);
inline constexpr Color kFloorEdge = rgba255(196, 152, 96);
inline constexpr Color kWall = rgba255(122, 78, 46);
inline constexpr Color kBall = rgba255(226, 58, 72);
inline constexpr Color kGoalRing = rgba255(76, 200, 120);
inline constexpr Color kCup = rgba255(40, 52, 44);
inline constexpr Color kDiamond = rgba255(90, 210, 255);
inline constexpr Color kLift = rgba255(255, 176, 64);
inline constexpr Color kLane = rgba255(24, 44, 70);
// Screens.
inline constexpr Color kInk = rgba255(48, 40, 34);
inline constexpr Color kCard = rgba255(255, 248, 236);
inline constexpr Color kAccent = rgba255(76, 184, 110);
inline constexpr Color kWarm = rgba255(240, 128, 64);
inline constexpr Color kMuted = rgba255(120, 112, 104);
inline constexpr Color kBar = rgba255(20, 30, 46, 170);
// A light glass for the small corner buttons over the sky.
inline constexpr Color kGlass = rgba255(255, 255, 255, 60);
inline constexpr Color kWhite{1.0f};

// The colours the posts' tops are painted in at random.
std::vector<Color> propColors();

// The ball's rolling hum, a soft loop.
AudioClipPtr rolling();

}  // namespace bg::maze_art
