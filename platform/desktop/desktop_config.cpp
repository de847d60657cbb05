/*
 * Stores the desktop's remembered state as a small text file. loadDesktopState passes the whole
 * file to parseDesktopState, saveDesktopState writes what formatDesktopState returns, and both get
 * the path from statePath. Parsing starts from the defaults, so a missing or rejected line leaves
 * its field at the default. A new field needs a key in both text functions to survive a restart.
 */
#include "platform/desktop/desktop_config.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/operations.h"

namespace bg {

DesktopState parseDesktopState(std::string_view text) {
  DesktopState s;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    std::optional<int> v = parseInt(std::string_view(line).substr(eq + 1));
    if (!v) continue;
    // A width or height of 0 is skipped, which still reads back as the default 0; negative
    // positions are kept.
    if (key == "x") s.x = *v;
    else if (key == "y") s.y = *v;
    else if (key == "width" && *v > 0) s.width = *v;
    else if (key == "height" && *v > 0) s.height = *v;
    else if (key == "fullscreen") s.fullscreen = *v != 0;
    else if (key == "muted") s.muted = *v != 0;
    else if (key == "host_video") s.hostVideo = *v;
    else if (key == "host_rating") s.hostRating = *v;
  }
  return s;
}

std::string formatDesktopState(const DesktopState& s) {
  std::string out = fmt::format("x={}\ny={}\nwidth={}\nheight={}\nfullscreen={}\nmuted={}\n", s.x, s.y, s.width,
                                s.height, int(s.fullscreen), int(s.muted));
  // Left out when unset, so that unset stays distinct from 0 after a reload.
  if (s.hostVideo) out += fmt::format("host_video={}\n", *s.hostVideo);
  if (s.hostRating) out += fmt::format("host_rating={}\n", *s.hostRating);
  return out;
}

std::string desktopConfigDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/ballgames";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/ballgames";
  return {};
}

namespace {
std::string statePath() {
  std::string dir = desktopConfigDirectory();
  return dir.empty() ? dir : dir + "/desktop.ini";
}
}  // namespace

DesktopState loadDesktopState(const Log&) {
  std::ifstream in(statePath());
  if (!in) return {};  // a first start: nothing remembered yet
  std::stringstream text;
  text << in.rdbuf();
  return parseDesktopState(text.str());
}

void saveDesktopState(const DesktopState& state, const Log& log) {
  std::string path = statePath();
  if (path.empty()) return;
  std::error_code ec;
  // The error is not looked at: without the directory the open below fails and is logged.
  std::filesystem::create_directories(desktopConfigDirectory(), ec);
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    log.errorf("desktop: cannot write {}", path);
    return;
  }
  out << formatDesktopState(state);
}

}  // namespace bg
