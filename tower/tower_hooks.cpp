/*
 * The reward changes a static count, so it needs no controller object.
 */
#include "tower/tower_hooks.h"

#include "shell/game_hooks.h"
#include "tower/game_controller.h"

namespace bg {

void registerTowerHooks(Engine& engine) {
  gameHooks(engine).setVideoReward(7, [](Service&) { Game_Controller::COINS += 20; });
}

}  // namespace bg
