#pragma once
// The road ball game's content: the loading scene "Menu" (build index 53), the
// game "Game" (54) with its town, and the game's effect templates.

namespace bg {

class Engine;
class World;

void registerRoadBall(Engine& engine);

void buildRoadBallMenu(World& world);
void buildRoadBallGame(World& world);

}  // namespace bg
