#pragma once
// Diamond_Appearance, on each diamond: the diamond stays with a percent chance.

#include "platform/scene_graph.h"

namespace bg {

class Diamond_Appearance : public Component {
  BG_COMPONENT(Diamond_Appearance)
 public:
  int appearanceChance = 30;  // 0 to 100

  void start() override;
};

}  // namespace bg
