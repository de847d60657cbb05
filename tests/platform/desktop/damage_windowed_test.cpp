// Drawing only what changed (and copying it to the front) must show the very
// pictures that drawing every frame whole does: a stale pixel is a footprint
// too small or a key that misses something its pixels depend on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/picture_file.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "tests/support/window_test.h"

namespace bg {
namespace {

struct Motion {
  const char* scene;
  bool bot;
  int frames;
  int resizeAt = 0;  // the player drags the window to 900 x 1000 then (0: never)
  int cardAt = 0;    // the host's more-games card opens then, dimming the scene under it (0: never)
};
void PrintTo(const Motion& r, std::ostream* os) { *os << r.scene << (r.bot ? "_play" : ""); }

struct Shot {
  int frame = 0, width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

class DamagedFrames : public testing::WindowTestWithParam<Motion> {
 protected:
  // The window's whole back buffer every `every` frames (after each
  // picture, before it is presented), and what each frame drew again.
  std::vector<Shot> shots(const Motion& run, bool fullRedraw, int every, std::vector<RenderStats>* stats = nullptr) {
    Engine engine;
    testing::setUpGame(engine);
    engine.setBotPlays(run.bot);
    EXPECT_TRUE(engine.loadScene(run.scene));
    std::vector<Shot> out;
    WindowOptions o = testing::windowFor(720, 1280, run.frames);
    o.fullRedraw = fullRedraw;
    o.eachFrame = [&](Engine& e) {
      if (run.resizeAt && e.frameCount() == run.resizeAt) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 900, 1000);
      if (run.cardAt && e.frameCount() == run.cardAt) e.host().call("ZQ_MoreGame");
    };
    o.afterPicture = [&](const RenderStats& s) {
      if (stats) stats->push_back(s);
      const int frame = engine.frameCount();
      if (frame % every != 0) return;
      Shot shot;
      shot.frame = frame;
      SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &shot.width, &shot.height);
      shot.pixels.resize(std::size_t(shot.width) * std::size_t(shot.height) * 4);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glReadBuffer(GL_BACK);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
      // To look at: BG_KEEP_SHOTS keeps each as a PNG in the test's folder.
      if (std::getenv("BG_KEEP_SHOTS"))
        savePicture(0, 0, 0, shot.width, shot.height,
                    file(std::string(fullRedraw ? "whole_" : "partial_") + std::to_string(frame) + ".png"));
      out.push_back(std::move(shot));
    };
    EXPECT_EQ(runWindowed(engine, o), 0);
    return out;
  }
};

TEST_P(DamagedFrames, ShowWhatDrawingEveryFrameWholeShows) {
  const Motion& run = GetParam();
  constexpr int kEvery = 7;
  std::vector<RenderStats> stats;
  const std::vector<Shot> partial = shots(run, false, kEvery, &stats), whole = shots(run, true, kEvery);
  ASSERT_EQ(partial.size(), whole.size());
  ASSERT_FALSE(partial.empty());
  for (std::size_t i = 0; i < partial.size(); ++i) {
    const Shot &a = partial[i], &b = whole[i];
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int differ = 0, firstX = -1, firstY = -1;
    for (std::size_t p = 0; p < a.pixels.size(); p += 4)
      if (a.pixels[p] != b.pixels[p] || a.pixels[p + 1] != b.pixels[p + 1] || a.pixels[p + 2] != b.pixels[p + 2]) {
        if (differ++ == 0) {
          firstX = int(p / 4) % a.width;
          firstY = a.height - 1 - int(p / 4) / a.width;
        }
      }
    EXPECT_EQ(differ, 0) << "frame " << a.frame << ": pixels differ, the first at " << firstX << ", " << firstY
                         << " from the top left";
  }
  // And it drew less: some frames drew only part of the window.
  const double window = 720.0 * 1280.0;
  int partly = 0;
  for (const RenderStats& s : stats) partly += s.damaged < 0.9 * window;
  EXPECT_GT(partly, 0) << "every frame was drawn whole";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DamagedFrames,
                         ::testing::Values(Motion{"Mainmenu", false, 90, 50, 20}, Motion{"Main", true, 120},
                                           Motion{"game2", true, 100}, Motion{"50", true, 90}, Motion{"game3", true, 100}),
                         [](const ::testing::TestParamInfo<Motion>& param) {
                           return std::string(param.param.scene == std::string("50") ? "maze50" : param.param.scene) +
                                  (param.param.bot ? "_play" : "");
                         });

class StillFrames : public testing::WindowTest {};

TEST_F(StillFrames, DrawNothingAgain) {
  // The maze's level select stands still once its first frames are drawn.
  Engine engine;
  testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("LevelSelection"));
  std::vector<RenderStats> stats;
  WindowOptions o = testing::windowFor(720, 1280, 30);
  o.afterPicture = [&](const RenderStats& s) { stats.push_back(s); };
  ASSERT_EQ(runWindowed(engine, o), 0);
  ASSERT_EQ(stats.size(), 30u);
  EXPECT_EQ(stats.front().damaged, 720.0 * 1280.0) << "the first frame is drawn whole";
  EXPECT_GT(stats.back().commands, 0);
  for (std::size_t i = 20; i < stats.size(); ++i) {
    EXPECT_EQ(stats[i].damaged, 0.0) << "frame " << i + 1;
    EXPECT_EQ(stats[i].played, 0) << "frame " << i + 1;
  }
}

}  // namespace
}  // namespace bg
