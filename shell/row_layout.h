#pragma once
// RowLayout: keeps rows of buttons centred on a card whatever the game hides.
// Each row lists its objects left to right; after every frame's logic the
// active ones are laid side by side, `gap` apart, the row centred on x 0 of
// the parent at the row's height. Objects are placed by their centres, so
// they need rect transforms anchored and pivoted at their parent's centre
// (the screen kit's `at(kCenter, ...)`). With a `backdrop` (the card's
// picture, placed the same way) the card fits what shows: its top stays, its
// bottom edge sits `margin` below the lowest row that shows anything, so rows
// the game hid at the bottom leave no empty space.

#include <vector>

#include "platform/scene_graph.h"

namespace bg {

class RowLayout : public Component {
  BG_COMPONENT(RowLayout)
 public:
  struct Row {
    std::vector<GameObject> items;
    float y = 0.0f;  // reference pixels from the parent's centre
  };
  std::vector<Row> rows;
  float gap = 20.0f;
  GameObject backdrop;  // unset: the card keeps its size
  float margin = 40.0f;

  void lateUpdate() override;
  // Lays the rows out now (also run after every frame).
  void arrange();

 private:
  void fitBackdrop(float lowestBottom);
  float backdropTop_ = 0.0f;
  bool topKnown_ = false;
};

}  // namespace bg
