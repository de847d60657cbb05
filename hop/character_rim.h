#pragma once
// CharacterRim: the dark rim drawn behind a character's picture, shown exactly
// while the picture is (the game hides the picture when the ball dies).

#include "platform/scene_graph.h"

namespace bg {

class CharacterRim : public Component {
  BG_COMPONENT(CharacterRim)
 public:
  void lateUpdate() override;
};

}  // namespace bg
