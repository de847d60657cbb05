/*
 * Registers the maze's menu, levels and level select with the scene manager, each as a name, build
 * index and builder, then its hooks.
 */
#include "content/maze/maze_content.h"

#include <string>

#include "maze/maze_hooks.h"
#include "maze/maze_rules.h"
#include "platform/engine.h"

namespace bg {

void registerMaze(Engine& engine) {
  SceneManager& scenes = engine.scenes();
  scenes.add(maze::kMenuScene, maze::kMenuIndex, buildMazeMenu);
  // n is captured by value because a builder can run after this loop ends.
  for (int n = 1; n <= maze::kLevelCount; ++n)
    scenes.add(std::to_string(n), maze::kFirstLevelIndex + n - 1, [n](World& w) { buildMazeLevel(w, n); });
  scenes.add(maze::kLevelSelectionScene, maze::kLevelSelectionIndex, buildLevelSelection);
  registerMazeHooks(engine);
}

}  // namespace bg
