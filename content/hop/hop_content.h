#pragma once
// The hop game's content: the scene "game3" (build index 55), the character
// templates under "Prefab/Characters/", and its hooks in the shell.
namespace bg {

class Engine;
class World;

void registerHop(Engine& engine);
void buildGame3(World& world);
void registerHopCharacters(Engine& engine);

}  // namespace bg
