/*
 * On the shortcut, finds a folder from the environment, proves that it can be written, builds a
 * numbered name, captures the screen and then advances the stored number. Each step depends on the
 * one before; a failure is logged and ends the attempt with the number untouched.
 */
#include "roadball/screenshot_key.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/engine.h"

namespace bg {

namespace fs = std::filesystem;

std::string screenshotFileName(std::string_view product, std::string_view resolution, int number) {
  return fmt::format("{}_ScreenShot-{}-{}.png", product, resolution, number);
}

std::optional<fs::path> screenshotFolder() {
  // Unset, empty and relative values all count as missing, so a relative XDG_PICTURES_DIR falls
  // through to HOME.
  auto absolute = [](const char* value) -> std::optional<fs::path> {
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
  };
  if (auto pictures = absolute(std::getenv("XDG_PICTURES_DIR"))) return *pictures / BtakeScreenShot::kFolder;
  if (auto home = absolute(std::getenv("HOME"))) return *home / "Pictures" / BtakeScreenShot::kFolder;
  return std::nullopt;
}

std::optional<std::string> prepareFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ec.message();
  if (!fs::is_directory(folder, ec)) return std::string("not a folder");
  // Permissions do not tell the whole story (a read-only mount, another
  // owner): a probe file does.
  const fs::path probe = folder / ".write-test";
  {
    // The inner block closes the probe file before it is removed below.
    std::ofstream out(probe, std::ios::binary);
    if (!out) return std::string("cannot write files there");
  }
  // ec is not read after this: a probe that cannot be removed still counts as success.
  fs::remove(probe, ec);
  return std::nullopt;
}

void BtakeScreenShot::update() {
  Engine& e = engine();
  if (!e.input().keyDown(Key::G)) return;
  resolution = fmt::format("{}X{}", e.screen().width(), e.screen().height());
  const auto folder = screenshotFolder();
  if (!folder) {
    e.log().error("screenshot: no pictures folder (neither XDG_PICTURES_DIR nor HOME is an absolute path)");
    return;
  }
  if (auto problem = prepareFolder(*folder)) {
    e.log().errorf("screenshot: cannot save in {}: {}", folder->string(), *problem);
    return;
  }
  SettingsStore& store = e.store();
  // Numbering starts at 0 when nothing is stored yet.
  const int number = store.getInt(kNumberKey, 0);
  const fs::path file = *folder / screenshotFileName(e.system().productName(), resolution, number);
  if (!e.screen().capture(file.string())) {
    e.log().errorf("screenshot: {} was not saved", file.string());
    return;
  }
  e.log().infof("screenshot: {}", file.string());
  store.setInt(kNumberKey, number + 1);
}

}  // namespace bg
