/*
 * A press of G builds a file name from the product name, the screen size and a stored counter,
 * makes the folder if it is absent and has the screen write the picture there. The counter lives
 * in the settings store. A static handle marks the instance that stays across scene loads.
 */
#include "maze/take_screen_shot.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <optional>

#include "platform/engine.h"

namespace bg {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> picturesFolder() {
  // An unset, empty or relative value counts as no folder, so the next candidate is tried and
  // nothing is saved relative to the working directory.
  auto absolute = [](const char* value) -> std::optional<fs::path> {
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
  };
  if (auto pictures = absolute(std::getenv("XDG_PICTURES_DIR"))) return *pictures / "BallGames";
  if (auto home = absolute(std::getenv("HOME"))) return *home / "Pictures" / "BallGames";
  return std::nullopt;
}

}  // namespace

std::string mazeScreenshotName(std::string_view product, std::string_view resolution, int number) {
  return fmt::format("{}_ScreenShot-{}-{}.png", product, resolution, number);
}

void takeScreenShot::start() {
  if (kept && kept.get() != this) {
    destroy(gameObject());
    return;
  }
  kept = this;
  world().keepAcrossLoads(gameObject());
}

// A duplicate destroyed by start() ends here too; the comparison keeps it from clearing the handle
// of the instance that stays.
void takeScreenShot::onDestroy() {
  // The handle must not outlive the world it points into (a new engine starts a new one).
  if (kept.get() == this) kept = {};
}

void takeScreenShot::update() {
  Engine& e = engine();
  if (!e.input().keyDown(Key::G)) return;
  resolution = fmt::format("{}X{}", e.screen().width(), e.screen().height());
  // Without a folder to save in the number stays for the next try.
  const auto folder = picturesFolder();
  std::error_code ec;
  if (folder) fs::create_directories(*folder, ec);
  if (!folder || ec) {
    e.log().errorf("screenshot: no pictures folder to save in{}", ec ? ": " + ec.message() : "");
    return;
  }
  SettingsStore& store = e.store();
  const int number = store.getInt(kNumberKey, 0);
  // The number is used up before the capture, so a failed capture leaves a gap instead of a name
  // used twice: with 4 stored, the file ends in -4 and 5 is kept.
  store.setInt(kNumberKey, number + 1);
  const fs::path file = *folder / mazeScreenshotName(e.system().productName(), resolution, number);
  if (e.screen().capture(file.string())) e.log().infof("screenshot: {}", file.string());
}

}  // namespace bg
