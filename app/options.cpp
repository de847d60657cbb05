/*
 * Turns the command line into a ProgramOptions, or into an exit code when there is nothing to run.
 * CLI11 checks each value by itself first; the checks after it cover what one option means for
 * another. Help, version and the scene list go to one stream and end with 0, while a bad line goes
 * to the other and ends with 2.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <regex>

namespace bg {

namespace {

// CLI11 puts the option's name before these messages.
const CLI::Validator kWholeNumber(
    [](const std::string& text) -> std::string {
      const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
      // Eighteen digits at most, so the number fits a long long: 999999999999999999 is below its
      // limit of about 9.2e18, while some 19-digit numbers are not.
      if (digits && text.size() <= 18) return {};
      return "takes a whole number, 0 or more, not \"" + text + "\"";
    },
    "N");

const CLI::Validator kNotEmpty(
    [](const std::string& text) -> std::string {
      // Empty is how ProgramOptions says "the default file", so it cannot be typed.
      return text.empty() ? "takes a file path (or :memory:), not an empty text" : std::string();
    },
    "FILE");

const CLI::Validator kFilePath(
    [](const std::string& text) -> std::string {
      return text.empty() ? "takes a file path, not an empty text" : std::string();
    },
    "FILE");

CLI::Validator sceneName(const std::vector<SceneEntry>& scenes) {
  // Holds the scene list by reference, so the list must live until parsing is over.
  return CLI::Validator(
      [&scenes](const std::string& text) -> std::string {
        for (const SceneEntry& s : scenes)
          if (s.name == text) return {};
        return "has no scene \"" + text + "\"; the scenes are " + sceneSummary(scenes);
      },
      "NAME");
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv, const std::vector<SceneEntry>& scenes,
                           std::ostream& out, std::ostream& err) {
  ProgramOptions o;
  std::string size;
  bool listScenes = false;
  CLI::App app{"BallGames: a hub and five small ball games", "ballgames"};
  app.footer("Scenes: " + sceneSummary(scenes) + ".\n--list-scenes lists every scene with its game.");
  app.set_version_flag("--version", std::string(BG_VERSION));
  app.add_flag("--headless", o.headless, "Run without a window, on a fixed clock (1/60 s a frame)");
  app.add_option("--script", o.script, "Run a scenario script (- reads standard input); implies --headless");
  // The check runs only on a name that was typed; the default goes through unchecked.
  app.add_option("--scene", o.scene, "The scene to start in (see --list-scenes)")
      ->capture_default_str()
      ->check(sceneName(scenes));
  app.add_flag("--list-scenes", listScenes, "Print every scene with its game, then exit");
  CLI::Option* seed = app.add_option("--seed", o.seed, "Seed of the random generator (a window without it picks one)")
                          ->capture_default_str();
  app.add_option("--store", o.store, "Settings file (:memory: keeps nothing); default in $XDG_DATA_HOME/ballgames")
      ->check(kNotEmpty);
  // The validator takes no minus sign, so -1 keeps meaning "not given".
  app.add_option("--frames", o.frames, "Frames to run, then exit")->check(kWholeNumber);
  app.add_option("--size", size, "Window size in pixels, WxH");
  app.add_option("--screenshot", o.screenshot, "Save a PNG after --frames frames and exit");
  app.add_flag("--bot", o.bot, "Let the game's bot play, through the same input a player gives");
  app.add_option("--watch-stalls", o.watchStalls,
                 "Headless: fail with a \"stall\" line when nothing drawn changes for SECONDS of game time")
      ->check(kWholeNumber);
  app.add_option("--record", o.record,
                 "Windowed: write the session to FILE as a scenario script that --script replays (bug reports)")
      ->check(kFilePath);
  app.add_flag("--vary-frames", o.varyFrames,
               "Windowed: frames last from 1/120 to 1/40 s, the same lengths each run (tests of --record)");
  app.add_option("--lang", o.language, "Language of the games' texts, kept for later runs (zh or en)")
      ->check(CLI::IsMember({"zh", "en"}));
  app.add_option("--host-video", o.hostVideo, "Host switch for video buttons (0 or 1)")->check(CLI::IsMember({0, 1}));
  app.add_option("--host-rating", o.hostRating, "Host switch for rating buttons (0 or 1)")->check(CLI::IsMember({0, 1}));
  try {
    // CLI11 reports help and version as exceptions too. Both derive from ParseError, so their
    // handlers must stand before the general one, or --help would end as an error with code 2.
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
  if (listScenes) {
    std::size_t width = 0;
    for (const SceneEntry& s : scenes) width = std::max(width, s.name.size());
    // Pads to two spaces past the longest name: with a longest of 8, a name of 3 gets 7 spaces and
    // the games line up in column 10. The width is the maximum, so the subtraction cannot wrap
    // below zero.
    for (const SceneEntry& s : scenes) out << s.name << std::string(width + 2 - s.name.size(), ' ') << s.game << "\n";
    return {std::nullopt, 0};
  }
  if (!size.empty()) {
    std::smatch m;
    // Five digits at most keep std::stoi below in range.
    static const std::regex kSize(R"(^([0-9]{2,5})x([0-9]{2,5})$)");
    if (!std::regex_match(size, m, kSize)) {
      err << "ballgames: --size takes WxH in pixels, for example 720x1280, not \"" << size << "\"\n";
      return {std::nullopt, 2};
    }
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
  }
  // Counts uses of the option, which tells a typed --seed 0 from the default 0.
  o.seedGiven = seed->count() > 0;
  // Must come before the checks below, which read headless: this is how --script with --record
  // gets refused.
  if (!o.script.empty()) o.headless = true;
  if (o.headless && (!o.record.empty() || o.varyFrames)) {
    err << "ballgames: --record and --vary-frames are for windowed runs; drop --headless or --script\n";
    return {std::nullopt, 2};
  }
  if (!o.headless && o.watchStalls > 0) {
    err << "ballgames: --watch-stalls watches headless runs; add --headless or --script\n";
    return {std::nullopt, 2};
  }
  if (o.headless && !o.screenshot.empty()) {
    err << "ballgames: --screenshot needs a window; drop --headless or --script\n";
    return {std::nullopt, 2};
  }
  return {o, 0};
}

}  // namespace bg
