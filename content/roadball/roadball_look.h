#pragma once
// The road ball game's colours, sounds and effect templates, made in code.

#include "platform/audio.h"
#include "platform/render.h"

namespace bg {
class Templates;
}

namespace bg::roadball_look {

inline constexpr Color kSky = rgba255(150, 205, 240);
inline constexpr Color kGrass = rgba255(98, 158, 74);
// The town's ground: the game camera's clear colour, as a flat ground seen
// from a camera that never turns shows one colour wherever the camera is.
// It is kGrass as the sun lit it at the start of a game (lit at the big
// slab's corners, it drifted a little darker as the camera moved off).
inline constexpr Color kGround = rgba255(159, 239, 133);
inline constexpr Color kAsphalt = rgba255(72, 76, 86);
inline constexpr Color kLaneMark = rgba255(240, 236, 220);
inline constexpr Color kPavement = rgba255(196, 190, 178);
inline constexpr Color kFence = rgba255(168, 120, 80);
inline constexpr Color kBall = rgba255(255, 196, 40);
inline constexpr Color kBallBand = rgba255(230, 70, 60);
inline constexpr Color kChaser = rgba255(120, 40, 140);
inline constexpr Color kChaserSpike = rgba255(60, 20, 70);
// User interface.
inline constexpr Color kInk = rgba255(44, 48, 66);
inline constexpr Color kCard = rgba255(255, 252, 244);
inline constexpr Color kAccent = rgba255(255, 150, 40);
inline constexpr Color kGood = rgba255(67, 160, 71);
inline constexpr Color kDark = rgba255(30, 34, 50, 170);
inline constexpr Color kWhite{1.0f};

// Effects spawned by the ball: a burst where it is caught, a puff where it swallows.
inline constexpr char kCaughtEffect[] = "RoadBall/CaughtBurst";
inline constexpr char kSwallowEffect[] = "RoadBall/SwallowPuff";
void registerEffects(Templates& templates);

// A light looping tune for the game, and the swallow's soft pop.
AudioClipPtr music();
AudioClipPtr swallow();

}  // namespace bg::roadball_look
