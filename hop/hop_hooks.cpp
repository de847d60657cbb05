#include "hop/hop_hooks.h"

#include "hop/menu_manager.h"
#include "platform/engine.h"
#include "shell/game_hooks.h"
#include "shell/service.h"

namespace bg {

void registerHopHooks(Engine& engine) {
  gameHooks(engine).setVideoReward(11, [](Service& service) {
    // Outside "game3" the bridge holds no hop menu, and nothing is unlocked.
    if (auto* menu = dynamic_cast<MenuManager*>(service.vck.get())) menu->GetWatchVideoOnlock();
  });
}

}  // namespace bg
