#pragma once
// LSCanvas, on the level select "LevelSelection": every visit builds the
// level buttons from the stored wins (a won level n opens button n, the next
// level; the first is always open), shows the page of ten last left, and
// slides the strip of pages to the page chosen with the page buttons.

#include <vector>

#include "platform/scene_graph.h"
#include "platform/sprite.h"
#include "platform/ui.h"

namespace bg {

class LSCanvas : public Component {
  BG_COMPONENT_OPS(LSCanvas)
 public:
  std::vector<GameObject> levels;
  Sprite locked;
  Sprite unlocked;
  Ref<RectTransform> levelPage;
  int pageNumber = 1;
  bool unlockAllLevels = false;
  float transitionSpeed = 10.0f;
  // Shows the page's number ("3 / 5"); may be empty.
  Ref<Text> pageLabel;

  void start() override;
  void update() override;

  void UnlockAllLevels();
  void NextButton();
  void PreviousButton();
  void Back();
};

}  // namespace bg
