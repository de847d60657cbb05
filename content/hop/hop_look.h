#pragma once
// The hop game's look, made in code: its palette and colours, and the
// animator machines of the circle, the hurt effect, the best-score label and
// the characters' hop.
#include <array>
#include <memory>
#include <vector>

#include "platform/animator.h"
#include "platform/render.h"
#include "platform/sprite.h"

namespace bg::hop_look {

// The course's palette: entry 0 starts every visit.
std::vector<Color> palette();
inline constexpr Color kSky = rgba255(178, 226, 242);
inline constexpr Color kCloud = rgba255(255, 255, 255, 230);
inline constexpr Color kMountain = rgba255(120, 170, 196);
inline constexpr Color kMountainFar = rgba255(150, 196, 214);
inline constexpr Color kAcorn = rgba255(196, 120, 52);
inline constexpr Color kInk = rgba255(51, 57, 77);
inline constexpr Color kGold = rgba255(255, 196, 40);
// A dark rim around every character keeps it readable on each course colour.
inline constexpr Color kRim = rgba255(51, 57, 77);

// The characters as they look in play, the starting one first: the picture in
// play and on the character panel come from here.
struct CharacterLook {
  const char* name;  // the template's and the sprite's name
  Shape shape;
  Color color;
};
inline constexpr std::array<CharacterLook, 4> kCharacters{{
    {"MovedEye", Shape::Circle, rgba255(255, 138, 61)},
    {"StarBall", Shape::Star, rgba255(255, 202, 40)},
    {"HeartBall", Shape::Heart, rgba255(240, 84, 120)},
    {"DiamondBall", Shape::Diamond, rgba255(66, 165, 245)},
}};

// "IsToTransparent": the fade picture grows and fades; "IsScaleDown": the circle shrinks away.
std::shared_ptr<const AnimatorController> circleMachine();
// "IsHurt": a burst that grows and fades where the ball died.
std::shared_ptr<const AnimatorController> hurtMachine();
// "IsNewBest": the end panel's best score pulses in gold.
std::shared_ptr<const AnimatorController> newBestMachine();
// "IsHop": a short squash of the character's picture.
std::shared_ptr<const AnimatorController> hopMachine();

}  // namespace bg::hop_look
