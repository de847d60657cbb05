#pragma once
// What the tower game adds to the bridge: video reward 7, 20 tower coins. The
// coins are only counted here; the game stores them at its next game over or
// purchase, as every coin it earns.

namespace bg {

class Engine;

void registerTowerHooks(Engine& engine);

}  // namespace bg
