#pragma once
// The tilt maze's scenes: its menu "MainMenu1" (build index 1), the fifty
// levels "1" to "50" (build indices 2 to 51) built from their maps, and the
// level select "LevelSelection" (52); and its video reward.

namespace bg {

class Engine;
class World;

void registerMaze(Engine& engine);

void buildMazeMenu(World& w);
void buildLevelSelection(World& w);
// Level n (1 to 50) from its map; a map that does not parse gives a scene
// that says so, and the log names the line and column.
void buildMazeLevel(World& w, int level);

}  // namespace bg
