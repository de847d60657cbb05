#pragma once
// The program as a function, so the game and the test program share it: they
// differ only in the content they register.

#include <functional>

namespace bg {

class Engine;

using ContentRegistrar = std::function<void(Engine&)>;

// What a windowed test adds to a run: a look at the engine before the first
// scene loads, and a call after every frame (it drives the window from there).
struct ProgramHooks {
  std::function<void(Engine&)> started;
  std::function<void(Engine&)> eachFrame;
};

int runProgram(int argc, const char* const* argv, const ContentRegistrar& registerContent,
               const ProgramHooks& hooks = {});

}  // namespace bg
