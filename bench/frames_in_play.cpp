/*
 * Measures single engine frames and pauses the benchmark's timer while a finished game is set up
 * again.
 */
#include "bench/frames_in_play.h"

namespace bg::bench {

void timeFramesInPlay(benchmark::State& state, Engine& engine, const std::function<void()>& start,
                      const std::function<bool()>& over) {
  start();
  // The start above is the first game.
  int games = 1;
  for (auto _ : state) {
    engine.frame();
    if (over()) {
      state.PauseTiming();
      start();
      ++games;
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = double(engine.world().objectCount());
  state.counters["games"] = double(games);
}

}  // namespace bg::bench
