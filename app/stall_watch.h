#pragma once
// Watches a run for a stall: a game in which nothing visible changes for a
// long stretch of game time (a ball come to rest for good, a bot stuck on a
// screen). Once a game second it hashes what is drawn: the world transform and
// colour of every active renderer and image, and every visible text with its
// colour. Cheap and deterministic on the fixed clock, so a stall found in a
// long run shows again on the same seed.

#include <cstdint>
#include <optional>
#include <string>

namespace bg {

class Engine;
class World;

// A hash of what the world draws now (same picture, same hash).
std::uint64_t visibleHash(World& world);

struct Stall {
  std::string scene;
  double seconds = 0.0;  // how long the picture has stood still
};

class StallWatch {
 public:
  // limitSeconds: the stretch without change that counts as a stall.
  explicit StallWatch(double limitSeconds) : limit_(limitSeconds) {}

  // After each frame. Counts the frame's length as the engine's clock gave it
  // (before the time scale, so a paused game that never moves on stalls too,
  // and a replay's frames of any length count what they really lasted).
  // Returns a stall once for each still stretch, when it reaches the limit;
  // the next change starts a new watch.
  std::optional<Stall> afterFrame(Engine& engine);

 private:
  double limit_;
  double sinceSample_ = 0.0;
  double still_ = 0.0;
  std::optional<std::uint64_t> last_;
  bool reported_ = false;
};

}  // namespace bg
