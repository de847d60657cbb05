#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scene_list.h"

namespace bg {

struct ProgramOptions {
  bool headless = false;
  std::string script;          // "-" reads standard input
  std::string scene = "Mainmenu";
  std::uint64_t seed = 0;
  bool seedGiven = false;      // a windowed run without --seed picks one (and logs it)
  std::string store;           // empty: the default file
  long long frames = -1;       // -1: until quit (windowed) or 0 frames (headless)
  int width = 0;
  int height = 0;
  std::string screenshot;
  bool bot = false;
  long long watchStalls = 0;  // headless: seconds without a visible change that fail the run; 0: off
  std::string record;     // windowed: write the session to this file as a scenario script
  bool varyFrames = false;  // windowed: frame lengths vary, the same way each run (tests)
  std::string language;  // "en" or "zh": saved as the player's language; empty keeps the saved one
  // The host's switches; unset: the desktop config's, else 1 (scripts: 1).
  std::optional<int> hostVideo;
  std::optional<int> hostRating;
};

struct ParsedOptions {
  std::optional<ProgramOptions> options;  // empty: exit with exitCode
  int exitCode = 0;
};

// Prints help, the version, the scene list or a clear error to the streams
// given. `scenes` are the ones a run can start in: --scene must name one.
ParsedOptions parseOptions(int argc, const char* const* argv, const std::vector<SceneEntry>& scenes,
                           std::ostream& out, std::ostream& err);

}  // namespace bg
