#pragma once
// Runs a scenario on an engine and prints what happens as JSON lines: scene
// loads, host calls, log lines, dumps, failed expectations, errors and the end.
// With a fixed clock and a seed the output is the same, byte for byte, each run.

#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/scenario_script.h"
#include "app/stall_watch.h"
#include "platform/scene_graph.h"

namespace bg {

class Engine;
class ScriptedHost;

class ScenarioRunner {
 public:
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;
  static constexpr int kError = 2;

  // Starts printing the engine's events at once (so the first scene load shows).
  // With recordHostCalls the runner keeps what "expect host" and "expect
  // count" need from the first call on: a count per method and each distinct
  // call once, so a long run stays small.
  ScenarioRunner(Engine& engine, ScriptedHost& host, std::ostream& out, double frameSeconds,
                 bool recordHostCalls = false);
  ~ScenarioRunner();

  // Runs the commands; returns kOk, kFailed (an expectation failed) or kError.
  int run(const Scenario& scenario);
  // Runs frames without a script.
  void runFrames(long long frames);
  // Prints parse errors and the end line; returns kError.
  int reportErrors(const Scenario& scenario);
  void printEnd(int status);
  // From now on a stretch of limitSeconds with nothing visible changing prints
  // a "stall" line and fails the run.
  void watchStalls(double limitSeconds) { stallWatch_.emplace(limitSeconds); }
  bool failed() const { return failed_; }

 private:
  bool execute(const ScenarioCommand& c);  // false: stop (error)
  void frames(long long n);
  bool runUntil(const ScenarioCommand& c, long long frame);  // false: that frame has passed
  GameObject resolve(const ScenarioCommand& c, const std::string& path);
  void fail(const ScenarioCommand& c, const std::string& expected, const std::string& actual);
  void error(int line, const std::string& message);
  void print(const std::string& json);
  std::string eventHead(const char* event) const;
  std::string objectJson(GameObject o, bool deep) const;
  std::string storeJson() const;

  Engine& engine_;
  ScriptedHost& host_;
  std::ostream& out_;
  double frameSeconds_;
  std::vector<std::string> logLines_;
  bool recordHostCalls_;
  std::map<std::string, long long, std::less<>> hostCallCounts_;
  std::set<std::pair<std::string, std::vector<std::string>>> hostCallsSeen_;
  bool failed_ = false;
  std::optional<StallWatch> stallWatch_;
  // The "times" lines' frame lengths not used yet; the engine's clock takes them.
  std::deque<std::pair<double, long long>> lengths_;
  bool scriptClock_ = false;
};

}  // namespace bg
