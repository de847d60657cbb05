#pragma once
// Puts the engine's back ends in place: physics worlds, navigation, the
// renderer and audio (null ones headless), and the host.

#include <optional>

namespace bg {

class Engine;

struct BackendOptions {
  BackendOptions() = default;
  explicit BackendOptions(bool headlessRun) : headless(headlessRun) {}

  bool headless = true;
  // The desktop host's switches (--host-video, --host-rating); unset: the
  // desktop config file's, else 1 so a new player sees every feature.
  std::optional<int> hostVideo;
  std::optional<int> hostRating;
};

void installBackends(Engine& engine, const BackendOptions& options);

}  // namespace bg
