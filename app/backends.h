#pragma once
// Puts the engine's back ends in place: physics worlds, navigation, the
// renderer and audio (null ones headless), and the host.

namespace bg {

class Engine;

struct BackendOptions {
  bool headless = true;
};

void installBackends(Engine& engine, const BackendOptions& options);

}  // namespace bg
