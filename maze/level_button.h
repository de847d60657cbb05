#pragma once
// LevelButton, on each button of the level select: once made clickable it
// loads the scene named by the text its button showed then (the level number,
// which is the level scene's name). Its padlock shows while the level is locked.

#include <string>

#include "platform/scene_graph.h"

namespace bg {

class LevelButton : public Component {
  BG_COMPONENT(LevelButton)
 public:
  std::string childText;
  // Shown while the level is locked; may be empty.
  GameObject lockMark;

  void makeClickable();
  void onClick();
};

}  // namespace bg
