#pragma once
// takeScreenShot, in the maze's menu: the G key saves a numbered screenshot of
// the whole screen, as the collection's other screenshot key does: the file
// goes to the user's pictures folder ($XDG_PICTURES_DIR/BallGames, else
// ~/Pictures/BallGames), named from the product name, the screen size and the
// running number under "number" (BallGames_ScreenShot-1080X1920-4.png). The
// object survives scene loads; a second one met later gives way to the first.

#include <string>

#include "platform/input.h"
#include "platform/scene_graph.h"

namespace bg {

class takeScreenShot : public Component {
  BG_COMPONENT(takeScreenShot)
 public:
  static constexpr const char* kNumberKey = "number";
  static inline Ref<takeScreenShot> kept;

  Key key = Key::G;
  std::string resolution;

  void start() override;
  void onDestroy() override;
  void update() override;
};

// "<product>_ScreenShot-<resolution>-<number>.png"
std::string mazeScreenshotName(std::string_view product, std::string_view resolution, int number);

}  // namespace bg
