#pragma once
// Puts the 2D and 3D physics worlds, navigation and the collider pointer
// raycaster into an engine. The order is the order of their work in a step:
// 2D bodies, 3D bodies, then the agents.

namespace bg {

class Engine;

void installPhysics(Engine& engine);

}  // namespace bg
