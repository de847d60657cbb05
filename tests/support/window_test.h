#pragma once
// What the windowed tests share: a skip without an X display, a folder of the
// test's own for its pictures that also keeps the window's placement out of the
// user's files, and a game's engine set up as the desktop program sets it up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/backends.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"

namespace bg::testing {

// SetUp skips the test without DISPLAY and makes dir_ (XDG_CONFIG_HOME points
// there); TearDown removes it unless BG_KEEP_SHOTS is set.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

template <class Param>
class WindowTestWithParam : public WindowTest, public ::testing::WithParamInterface<Param> {};

// The program's windowed back ends (as `backends` sets them) and the
// collection's content.
void setUpGame(Engine& engine, const BackendOptions& backends = BackendOptions{false});

// A window of `width` x `height` that runs `frames` frames.
WindowOptions windowFor(int width, int height, int frames);

}  // namespace bg::testing
