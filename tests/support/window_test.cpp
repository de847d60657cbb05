/*
 * Gives each windowed test a temporary folder named after its suite and process, and builds the
 * engine and window options that the test runs with.
 */
#include "tests/support/window_test.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "content/content.h"

namespace bg::testing {

void WindowTest::SetUp() {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = std::filesystem::temp_directory_path() /
         ("bg_" + std::string(test->test_suite_name()) + "_" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);  // a fresh folder, whatever an earlier process left
  std::filesystem::create_directories(dir_);
  ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
}

void WindowTest::TearDown() {
  std::error_code ec;
  // TearDown runs even after a skip, when dir_ is still empty and there is nothing to remove. The
  // error code keeps a failed removal from throwing.
  if (!dir_.empty() && !std::getenv("BG_KEEP_SHOTS")) std::filesystem::remove_all(dir_, ec);
}

void setUpGame(Engine& engine, const BackendOptions& backends) {
  installBackends(engine, backends);
  registerContent(engine);
}

WindowOptions windowFor(int width, int height, int frames) {
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.frames = frames;
  return o;
}

}  // namespace bg::testing
