#pragma once
// Character_Shop, on each character button of the shop: its price in the
// tower's coins, shown on the price text of its lock button.

#include "platform/scene_graph.h"
#include "platform/ui.h"

namespace bg {

class Character_Shop : public Component {
  BG_COMPONENT(Character_Shop)
 public:
  int price = 0;
  Ref<Text> priceText;  // the text on the first child of the lock button (first child)

  void start() override;
};

}  // namespace bg
