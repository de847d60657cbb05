#pragma once
// The host activity: the app's native layer around the game (ads, rewarded
// videos, the rating prompt, toasts, exit, more games). The game calls it by
// method name with int or text arguments; the host answers later by naming an
// operation of the bridge on "Main Camera" with one text. Answers are queued and
// delivered on the main thread between frames.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bg {

class World;
class Log;

using HostArg = std::variant<int, std::string>;

struct HostCall {
  std::string method;
  std::vector<HostArg> args;
};

struct HostAnswer {
  std::string object = "Main Camera";
  std::string operation;
  std::string text;
};

class HostChannel;

// One native layer: the desktop's drawn cards, a scripted host, a test's recorder.
class HostActivity {
 public:
  virtual ~HostActivity() = default;
  // A call from the game. Answers go through channel.answer(), never at once
  // into the game: they are delivered before the next frame.
  virtual void call(const HostCall& call, HostChannel& channel) = 0;
  // Once a frame, with the real seconds that passed (countdowns, delays).
  virtual void update(double realSeconds, HostChannel& channel) {
    (void)realSeconds;
    (void)channel;
  }
};

// The game's side of the host: the calls out, the answers in.
class HostChannel {
 public:
  explicit HostChannel(const Log& log);
  ~HostChannel();

  void setHost(std::unique_ptr<HostActivity> host);
  HostActivity* host() const { return host_.get(); }

  void call(std::string_view method, std::vector<HostArg> args = {});
  void call(std::string_view method, int value) { call(method, std::vector<HostArg>{value}); }
  void call(std::string_view method, std::string text) { call(method, std::vector<HostArg>{std::move(text)}); }

  // Queues an answer for delivery before the next frame.
  void answer(std::string operation, std::string text, std::string object = "Main Camera");
  // The device's back key: the bridge's GameExit operation on "Main Camera".
  void backKey() { answer("GameExit", ""); }

  // Engine side: step 1 of a frame.
  void update(double realSeconds);
  void deliver(World& world);

  // The latest calls, oldest first: at most kCallHistory, so a long run does
  // not grow by one entry per call (tests read it; the scenario runner keeps
  // its own record where a script asks for one).
  static constexpr std::size_t kCallHistory = 256;
  const std::deque<HostCall>& calls() const { return calls_; }
  // Observers of the calls (the scenario runner prints them) and of each
  // answer as it is delivered (a session recorder writes them down).
  std::function<void(const HostCall&)> onCall;
  std::function<void(const HostAnswer&)> onDeliver;

 private:
  const Log& log_;
  std::unique_ptr<HostActivity> host_;
  std::deque<HostCall> calls_;
  std::deque<HostAnswer> answers_;
};

std::string hostArgText(const HostArg& arg);

}  // namespace bg
