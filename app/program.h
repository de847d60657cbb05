#pragma once
// The program as a function, so the game and the test program share it: they
// differ only in the content they register.

#include <functional>

namespace bg {

class Engine;

using ContentRegistrar = std::function<void(Engine&)>;

int runProgram(int argc, const char* const* argv, const ContentRegistrar& registerContent);

}  // namespace bg
