#pragma once
// The splash game's content: the scene "game2" (build index 57).

namespace bg {

class Engine;
class World;

void registerSplash(Engine& engine);

void buildGame2(World& world);

}  // namespace bg
