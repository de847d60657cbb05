#pragma once
// The road ball game's content: the loading scene "Menu" (build index 53), the
// game "Game" (54) with its town, and the game's effect templates.

#include <string>

namespace bg {

class Engine;
class World;

void registerRoadBall(Engine& engine);

void buildRoadBallMenu(World& world);
void buildRoadBallGame(World& world);
// Every letter "Game" may show, in the player's language: the loading screen
// has them ready so the game's first frame does not wait for them.
std::string roadBallGameLetters(const World& world);

}  // namespace bg
