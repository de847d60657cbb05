/*
 * Looks a theme up by exact name and hands out a pointer to static data, which nobody frees.
 */
#include "splash/game_manager.h"

namespace bg {

const gameManager::Theme* gameManager::theme(std::string_view name) {
  if (name == "color0") return &color0;
  if (name == "color1") return &color1;
  if (name == "color2") return &color2;
  if (name == "color3") return &color3;
  return nullptr;
}

}  // namespace bg
