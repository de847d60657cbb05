#pragma once
// The games' frame benchmarks: one frame of a game in play per iteration, the
// game started again outside the timing whenever it is over.

#include <benchmark/benchmark.h>

#include <functional>

#include "platform/engine.h"

namespace bg::bench {

// Calls `start` once, then times a frame per iteration; when `over` holds
// after a frame, `start` runs again untimed. Counts the world's objects at
// the end and the games played.
void timeFramesInPlay(benchmark::State& state, Engine& engine, const std::function<void()>& start,
                      const std::function<bool()>& over);

}  // namespace bg::bench
