#pragma once
// BGMusic: keeps one background music. The music object survives scene loads;
// when "Game" loads again its new music object finds the old one and the
// second found (the newcomer) is destroyed, so the tune plays on unbroken. The
// music belongs to the road ball game: in any other scene (the hub, after the
// back button) it ends itself.

#include <array>
#include <string_view>

#include "platform/scene_graph.h"

namespace bg {

class BGMusic : public Component {
  BG_COMPONENT(BGMusic)
 public:
  static constexpr const char* kTag = "BGMusic";
  // The scenes the music plays in.
  static constexpr std::array<std::string_view, 2> kScenes{"Menu", "Game"};

  void start() override;
  void update() override;
};

}  // namespace bg
