#pragma once
// Background_Color_Change, on the background sprite: every `changeAfter`
// seconds it blends the sprite to a colour drawn from a list, over about two
// seconds of play.

#include <vector>

#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

class Background_Color_Change : public Component {
  BG_COMPONENT(Background_Color_Change)
 public:
  std::vector<Color> backgroundColors;  // not empty
  float changeAfter = 6.0f;
  float thisTime = 0.0f;
  float coroutineTime = 0.0f;  // progress of the blends, shared by all of them
  Ref<SpriteRenderer> thisSpriteRenderer;

  void start() override;
  void update() override;

 private:
  Routine ChangeColor();
};

}  // namespace bg
