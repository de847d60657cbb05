#pragma once
// MMCanvas, on the maze's menu "MainMenu1": play leads to the level select,
// back leads to the hub (and gives the hub its gravity back), and a banner
// opens the collection's store page. The back key first arms, then quits.

#include <string>

#include "platform/scene_graph.h"

namespace bg {

class MMCanvas : public Component {
  BG_COMPONENT_OPS(MMCanvas)
 public:
  GameObject banner;
  // The store page the banner opens, through the system's link opener.
  std::string storeLink;

  void start() override;
  void update() override;

  void PlayButton();
  void OnBackMain();
  void Banner();
  void Close();
};

}  // namespace bg
