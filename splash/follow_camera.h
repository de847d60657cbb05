#pragma once
// followCamera: keeps the camera of "game2" over the ball at a fixed height,
// with the horizontal offset it had from the ball when it was switched on (so
// the start orientation carries over). Switched on by the start tap, off when
// the ball falls: the camera then stays where the ball left the track.
#include "platform/scene_graph.h"

namespace bg {

class followCamera : public Component {
  BG_COMPONENT(followCamera)
 public:
  static constexpr float kHeight = 7.0f;

  GameObject gameObje;  // the ball
  float xPos = 0.0f, zPos = 0.0f;

  void start() override;
  void update() override;
};

}  // namespace bg
