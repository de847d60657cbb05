#include "app/options.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace bg {

ParsedOptions parseOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ProgramOptions o;
  std::string size;
  CLI::App app{"BallGames: a hub and five small ball games", "ballgames"};
  app.set_version_flag("--version", std::string(BG_VERSION));
  app.add_flag("--headless", o.headless, "Run without a window, on a fixed clock (1/60 s a frame)");
  app.add_option("--script", o.script, "Run a scenario script (- reads standard input); implies --headless");
  app.add_option("--scene", o.scene, "The scene to start in")->capture_default_str();
  app.add_option("--seed", o.seed, "Seed of the random generator")->capture_default_str();
  app.add_option("--store", o.store, "Settings file (:memory: keeps nothing); default in $XDG_DATA_HOME/ballgames");
  app.add_option("--frames", o.frames, "Frames to run, then exit")->check(CLI::NonNegativeNumber);
  app.add_option("--size", size, "Window size in pixels, WxH");
  app.add_option("--screenshot", o.screenshot, "Save a PNG after --frames frames and exit");
  app.add_flag("--bot", o.bot, "Let the game's bot play, through the same input a player gives");
  app.add_option("--host-video", o.hostVideo, "Host switch for video buttons (0 or 1)")->check(CLI::IsMember({0, 1}));
  app.add_option("--host-rating", o.hostRating, "Host switch for rating buttons (0 or 1)")->check(CLI::IsMember({0, 1}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    out << BG_VERSION << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "ballgames: " << e.what() << "\n(see ballgames --help)\n";
    return {std::nullopt, 2};
  }
  if (!size.empty()) {
    std::smatch m;
    static const std::regex kSize(R"(^([0-9]{2,5})x([0-9]{2,5})$)");
    if (!std::regex_match(size, m, kSize)) {
      err << "ballgames: --size takes WxH in pixels, for example 720x1280, not \"" << size << "\"\n";
      return {std::nullopt, 2};
    }
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
  }
  if (!o.script.empty()) o.headless = true;
  if (o.headless && !o.screenshot.empty()) {
    err << "ballgames: --screenshot needs a window; drop --headless or --script\n";
    return {std::nullopt, 2};
  }
  return {o, 0};
}

}  // namespace bg
