#include "maze/maze_hooks.h"

#include <limits>

#include "maze/maze_rules.h"
#include "maze/q_button_canvas.h"
#include "platform/engine.h"
#include "shell/game_hooks.h"
#include "shell/service.h"

namespace bg {

void registerMazeHooks(Engine& engine) {
  gameHooks(engine).setVideoReward(5, [](Service& service) {
    SettingsStore& store = service.engine().store();
    const int have = store.getInt(maze::kDiamondsKey, 0);
    const int max = std::numeric_limits<int>::max();
    store.setInt(maze::kDiamondsKey, have > max - 5 ? max : have + 5);
    // Outside a level there is no screen to refresh; the count shows next time.
    if (QButtonCanvas* canvas = QButtonCanvas::instance.get()) canvas->showText();
  });
}

}  // namespace bg
