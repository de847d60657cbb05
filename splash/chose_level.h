#pragma once
// choseLevel: the colour theme of one game of the splash game. Before the
// first frame it draws one of the four themes of gameManager, colours the two
// shared materials with its first colour, and then colours every splash mark
// the ball leaves with the colour of the current difficulty step. It also keeps
// a row of level entries (an image each, a lock marker as first child) up to
// date from the store; a scene may give none.
#include <array>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/scene_graph.h"
#include "platform/sprite.h"
#include "splash/game_manager.h"

namespace bg {

class choseLevel : public Component {
  BG_COMPONENT(choseLevel)
 public:
  std::vector<std::string> randomrcolor;
  std::string color;
  gameManager::Theme mainColor{};
  MaterialPtr textureMaterial, splashMaterial;  // scene values, shared
  std::array<GameObject, 4> level{};            // scene value; may be empty
  std::array<Sprite, 2> level0{}, level1{}, level2{}, level3{};  // [0] unlocked, [1] selected
  std::vector<GameObject> levels;

  void start() override;
  void update() override;

  // Colours a new splash mark with entry ColorRandom (0..3) of the theme, and
  // the shared splash material with it.
  void randomColor(GameObject splash, int ColorRandom);
  void checkLevelList();
};

}  // namespace bg
