#pragma once
// The scenario language: one command a line, "#" comments, texts with spaces in
// double quotes. parseScenario() reads a whole script and reports every bad line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bg {

struct ScenarioCommand {
  enum class Kind {
    Seed, Host, Load, Frames, Seconds, Tap, Down, Move, Up, Key, Back, Click, Send, Answer, Dump,
    ExpectScene, ExpectStore, ExpectMissing, ExpectActive, ExpectText, ExpectHost, ExpectCount, ExpectLog,
    ExpectGravity,
  };
  Kind kind = Kind::Frames;
  int line = 0;
  std::vector<std::string> args;  // the words after the command, quotes removed
  // Parsed numbers where the command has them.
  long long count = 0;          // seed, frames, load index, expect count
  double number = 0.0;          // seconds
  float x = 0.0f, y = 0.0f;     // pointer commands
  float z = 0.0f;               // expect gravity (with x and y)
  bool flag = false;            // expect active
  bool byIndex = false;         // load INDEX
  // host: -1 where the line leaves the value as it was.
  int hostVideo = -1, hostRating = -1, hostAuto = -1;
};

struct ScenarioError {
  int line = 0;
  std::string message;
};

struct Scenario {
  std::vector<ScenarioCommand> commands;
  std::vector<ScenarioError> errors;
};

// Splits a line into words: white space separates, "..." keeps spaces (with \" and
// \\ inside), "#" outside quotes starts a comment. Nothing on an unclosed quote.
std::optional<std::vector<std::string>> splitScenarioLine(std::string_view line);

Scenario parseScenario(std::string_view text);

// Whether the script checks host calls ("expect host", "expect count"), so
// the runner has to keep a record of them.
bool checksHostCalls(const Scenario& scenario);

}  // namespace bg
