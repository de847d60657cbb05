#pragma once
// A hub-like scene that shows every drawn kind together (3D balls on a lit
// floor, sprites and icons, particles, a trail, a canvas of rounded buttons
// with Chinese labels): the benchmark's stand-in for a game screen and the
// preview tool's picture.

namespace bg {
class Engine;
}

namespace bg::testing {

inline constexpr const char* kShowcaseScene = "showcase";
// Every sprite shape in a grid under an orthographic camera, as a 2D game sees them.
inline constexpr const char* kShapesScene = "shapes";

// Adds both scenes.
void addShowcaseScene(bg::Engine& engine);

}  // namespace bg::testing
