#pragma once
// gameManager: the splash game's constants, a static class without instances:
// the wrap value of the retry counter, the four colour themes of a game and
// the title shown on the title screen.
#include <array>
#include <string_view>

#include "platform/render.h"

namespace bg {

class gameManager {
 public:
  using Theme = std::array<Color, 4>;

  gameManager() = delete;

  // The retry counter "ads" wraps to 0 when it reaches this.
  static constexpr int adShow = 5;
  static constexpr const char* gameName = "Zorbalo";

  static constexpr Theme color0{rgba255(0, 156, 255), rgba255(250, 68, 255), rgba255(38, 216, 255),
                                rgba255(188, 96, 255)};
  static constexpr Theme color1{rgba255(20, 255, 6), rgba255(146, 84, 16), rgba255(42, 122, 78),
                                rgba255(138, 130, 16)};
  static constexpr Theme color2{rgba255(255, 94, 14), rgba255(255, 190, 74), rgba255(255, 74, 96),
                                rgba255(255, 144, 84)};
  static constexpr Theme color3{rgba255(255, 80, 148), rgba255(254, 98, 146), rgba255(255, 232, 38),
                                rgba255(255, 255, 126)};

  // The theme of a name "color0" to "color3"; null for any other name.
  static const Theme* theme(std::string_view name);
};

}  // namespace bg
