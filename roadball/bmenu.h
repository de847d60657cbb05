#pragma once
// BMenu: the road ball game's loading scene "Menu". Two seconds after it
// starts it loads "Game" in the background, whatever the player does.

#include "platform/scene_graph.h"

namespace bg {

class BMenu : public Component {
  BG_COMPONENT_OPS(BMenu)
 public:
  static constexpr float kWaitSeconds = 2.0f;

  void start() override;
  void LoadLevel();
};

}  // namespace bg
