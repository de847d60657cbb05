// A frame of a tilt maze level in play, headless: the bot drags the board so
// the ball rolls its way through the maze under the board's gravity, with the
// props spinning and the camera following. Levels from the first lessons to
// the largest board with lifts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/backends.h"
#include "bench/frames_in_play.h"
#include "content/content.h"
#include "maze/q_button_canvas.h"
#include "platform/engine.h"

namespace bg {
namespace {

void BM_MazeFrameInPlay(benchmark::State& state) {
  const std::string level = std::to_string(state.range(0));
  EngineConfig config;
  config.bot = true;
  Engine engine(config);
  installBackends(engine, BackendOptions(true));  // as the headless program
  registerContent(engine);
  bench::timeFramesInPlay(
      state, engine,
      [&] {
        engine.loadScene(level);
        for (int i = 0; i < 30; ++i) engine.frame();  // the ball has landed
      },
      // A won or lost level starts again, so every measured frame is one in play.
      [] {
        QButtonCanvas* screen = QButtonCanvas::instance.get();
        return screen && (screen->win || screen->lose);
      });
}
BENCHMARK(BM_MazeFrameInPlay)->Arg(1)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bg
