#pragma once
// BtakeScreenShot: the G key saves a numbered screenshot of the whole screen.
// Files go to the user's pictures folder ($XDG_PICTURES_DIR/BallGames, else
// ~/Pictures/BallGames), named from the product name, the screen size and the
// running number under "number": BallGames_ScreenShot-1080X1920-4.png. Each
// saved picture is a log line with its path; a folder that cannot be made or
// written is a log line too, and the number stays for the next try.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/scene_graph.h"

namespace bg {

class BtakeScreenShot : public Component {
  BG_COMPONENT(BtakeScreenShot)
 public:
  static constexpr const char* kNumberKey = "number";
  static constexpr const char* kFolder = "BallGames";

  Key key = Key::G;  // the shortcut; the G key is what it tests
  std::string resolution;

  void update() override;
};

// "<product>_ScreenShot-<resolution>-<number>.png"
std::string screenshotFileName(std::string_view product, std::string_view resolution, int number);
// The folder the pictures go to, from $XDG_PICTURES_DIR and $HOME; none when
// neither gives an absolute path.
std::optional<std::filesystem::path> screenshotFolder();
// Makes the folder and checks that a file can be written in it; the reason when not.
std::optional<std::string> prepareFolder(const std::filesystem::path& folder);

}  // namespace bg
