#pragma once
// The desktop's own remembered state: window placement, fullscreen, mute and
// the host switches. It lives in $XDG_CONFIG_HOME/ballgames/desktop.ini, apart
// from the game's settings store, as a player's machine setting.

#include <optional>
#include <string>
#include <string_view>

namespace bg {

class Log;

struct DesktopState {
  int x = -1;  // -1: let the window manager place it
  int y = -1;
  int width = 0;  // 0: fit the reference shape to the display
  int height = 0;
  bool fullscreen = false;
  bool muted = false;
  std::optional<int> hostVideo;   // the host's switches, when set in the file
  std::optional<int> hostRating;
};

// "key=value" lines; unknown keys and bad values are skipped.
DesktopState parseDesktopState(std::string_view text);
std::string formatDesktopState(const DesktopState& state);

// $XDG_CONFIG_HOME/ballgames, else $HOME/.config/ballgames.
std::string desktopConfigDirectory();
DesktopState loadDesktopState(const Log& log);
void saveDesktopState(const DesktopState& state, const Log& log);

}  // namespace bg
