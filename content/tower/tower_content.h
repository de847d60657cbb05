#pragma once
// The tower game's content: the scene "Main" (build index 56), its disc and
// splash templates, and the game's video reward on the bridge.

namespace bg {

class Engine;
class World;

void registerTower(Engine& engine);

void buildMain(World& world);

}  // namespace bg
