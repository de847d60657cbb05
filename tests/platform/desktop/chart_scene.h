#pragma once
// A small scene with known colours at known places, for the renderer's tests
// and benchmarks: an orthographic camera (5 units up from the centre, so 128
// pixels a unit at 720 x 1280), a red square in the middle, an unlit green box
// up left, a yellow ring up right, a lit sphere, and a canvas with a white
// panel and a Chinese text at the bottom.

#include <string>

namespace bg {
class Engine;
}

namespace bg::testing {

inline constexpr const char* kChartScene = "chart";
inline constexpr const char* kChartText = "最高分: 12";

void addChartScene(bg::Engine& engine);

}  // namespace bg::testing
