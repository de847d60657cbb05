#pragma once
// The hub's scenes: "Mainmenu" (build index 0) and the developer scene
// "AdPlaceholderTest" (by name only), which holds the two ad placeholders.

namespace bg {

class Engine;
class World;

void registerHub(Engine& engine);

void buildMainmenu(World& world);
void buildAdPlaceholderTest(World& world);

}  // namespace bg
