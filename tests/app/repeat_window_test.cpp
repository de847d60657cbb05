// Runs with a frame count in a real window (an X server needed) repeat: the
// same scene, seed and bot give the same picture whatever the window system
// does meanwhile, and the frames keep the fixed clock.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "content/content.h"
#include "platform/engine.h"
#include "tests/support/picture.h"
#include "tests/support/window_test.h"

extern char** environ;

namespace bg {
namespace {

using RepeatWindow = bg::testing::WindowTest;

// The program with `args`, as its own process (a process's statics start
// fresh, as they do for a player). While it runs, with `wander`, the display's
// pointer wanders over the middle of the screen, where the window opens: what
// a person's mouse or a window closing above it brings in, at moments of the
// window system's own timing. Returns the exit status.
int runProgramProcess(std::vector<std::string> args, bool wander) {
  args.insert(args.begin(), BG_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, BG_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  SDL_Rect display{0, 0, 0, 0};
  int homeX = 0, homeY = 0;
  if (wander) {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GetDisplayBounds(0, &display);
    SDL_GetGlobalMouseState(&homeX, &homeY);
  }
  int status = 0;
  for (int step = 0; waitpid(pid, &status, WNOHANG) == 0; ++step) {
    if (wander) {
      const double a = step * 0.37;
      SDL_WarpMouseGlobal(display.x + display.w / 2 + int(120 * std::sin(a)),
                          display.y + display.h / 2 + int(250 * std::cos(a * 0.7)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  if (wander) {
    SDL_WarpMouseGlobal(homeX, homeY);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RepeatWindow, TheTowerBotsScreenshotIsTheSameWhileThePointerWandersOverTheWindow) {
  auto shot = [&](const std::string& name, bool wander) {
    const std::string png = file(name);
    EXPECT_EQ(runProgramProcess({"--scene", "Main", "--bot", "--frames", "240", "--store", ":memory:", "--seed", "3",
                                 "--size", "360x640", "--screenshot", png},
                                wander),
              0);
    return bg::testing::loadPicture(png);
  };
  const bg::testing::Picture still = shot("still.png", false), wandered = shot("wandered.png", true);
  ASSERT_FALSE(still.empty());
  ASSERT_EQ(wandered.rgb.size(), still.rgb.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < still.rgb.size(); i += 3)
    differ += still.rgb[i] != wandered.rgb[i] || still.rgb[i + 1] != wandered.rgb[i + 1] ||
              still.rgb[i + 2] != wandered.rgb[i + 2];
  EXPECT_EQ(differ, 0u) << "pixels that differ between the two runs";
}

// Without a screenshot too: every frame lasts the fixed 1/60 s, however fast
// the window draws.
TEST_F(RepeatWindow, AFrameCountRunWithoutAScreenshotKeepsTheFixedClock) {
  std::vector<double> lengths;
  ProgramHooks hooks;
  hooks.eachFrame = [&](Engine& e) { lengths.push_back(e.time().unscaledDeltaAsDouble()); };
  const std::vector<const char*> argv{"ballgames", "--scene", "Mainmenu", "--frames", "20",
                                      "--store",   ":memory:", "--size", "360x640"};
  ASSERT_EQ(runProgram(int(argv.size()), argv.data(), registerContent, hooks), 0);
  EXPECT_EQ(lengths, std::vector<double>(20, 1.0 / 60.0));
}

}  // namespace
}  // namespace bg
