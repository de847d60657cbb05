#pragma once
// The scenario language: one command a line, "#" comments, texts with spaces in
// double quotes. parseScenario() reads a whole script and reports every bad line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input.h"

namespace bg {

struct ScenarioCommand {
  enum class Kind {
    Seed, Host, Load, Frames, Seconds, Tap, Down, Move, Up, Key, Back, Click, Send, Answer, Dump,
    ExpectScene, ExpectStore, ExpectMissing, ExpectActive, ExpectText, ExpectHost, ExpectCount, ExpectLog,
    ExpectGravity,
    // What a recorded session replays (docs/scenarios.md).
    At, Start, Store, Screen, Times, Pointer, KeyDown, KeyUp, Stick, Reply, Pause, Quit,
  };
  Kind kind = Kind::Frames;
  int line = 0;
  std::vector<std::string> args;  // the words after the command, quotes removed
  // Parsed numbers where the command has them.
  long long count = 0;          // seed, frames, load index, expect count, at, start's seed, store int
  double number = 0.0;          // seconds
  float x = 0.0f, y = 0.0f;     // pointer commands, stick, screen; x: store float
  float z = 0.0f;               // expect gravity (with x and y)
  bool flag = false;            // expect active; start: the bot plays
  bool byIndex = false;         // load INDEX
  // host: -1 where the line leaves the value as it was; answers: 0 manual, 1 auto, 2 recorded.
  int hostVideo = -1, hostRating = -1, hostAuto = -1;
  // "at N COMMAND": the frames that must have run first (-1: none asked).
  long long atFrame = -1;
  InputEvent event;                                  // pointer, keydown, keyup
  std::vector<std::pair<double, long long>> lengths;  // times: seconds, how many frames
  std::string storeType;                             // store: "int", "float" or "text"
};

struct ScenarioError {
  int line = 0;
  std::string message;
};

struct Scenario {
  std::vector<ScenarioCommand> commands;
  std::vector<ScenarioError> errors;
};

// Splits a line into words: white space separates, "..." keeps spaces (with \",
// \\, \n and \r inside), "#" outside quotes starts a comment. Nothing on an
// unclosed quote.
std::optional<std::vector<std::string>> splitScenarioLine(std::string_view line);

Scenario parseScenario(std::string_view text);

// Whether the script checks host calls ("expect host", "expect count"), so
// the runner has to keep a record of them.
bool checksHostCalls(const Scenario& scenario);

// The scene and seed of the script's "start" line, if it has one: the run
// begins there in place of the program's --scene and --seed.
const ScenarioCommand* startCommand(const Scenario& scenario);

// A word for a script line: as it is where the splitter keeps it whole, else
// in quotes with escapes.
std::string scenarioWord(std::string_view text);

}  // namespace bg
