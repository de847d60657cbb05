#pragma once
// Small scenes for the engine's scenario tests (not part of the game).

namespace bg {

class Engine;

void registerTestScenes(Engine& engine);

}  // namespace bg
