#pragma once
// The pictures on the hub's game cards, drawn in code from shapes. Each
// function adds its game's picture as shape children of `picture`, a rect of
// kPictureSize reference pixels; positions are from its lower-left corner.

#include <glm/glm.hpp>

#include "platform/scene_graph.h"

namespace bg {

class World;

namespace hub {

inline constexpr glm::vec2 kPictureSize{280.0f, 168.0f};

using PictureMaker = void (*)(World&, GameObject picture);

void drawHopPicture(World& w, GameObject picture);       // a ball hopping through lines and a circle
void drawTowerPicture(World& w, GameObject picture);     // a stack of coloured discs with a ball
void drawSplashPicture(World& w, GameObject picture);    // pads in a row over water, a ball jumping
void drawRoadBallPicture(World& w, GameObject picture);  // a ball on a road between houses
void drawTiltMazePicture(World& w, GameObject picture);  // a tilted board with walls and a ball

}  // namespace hub
}  // namespace bg
