#pragma once
// Log lines of the engine and the games. Every line goes to one sink: standard
// error by default, the scenario runner's JSON output when a script runs.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace bg {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();
  void setSink(Sink sink);

  void write(LogLevel level, std::string_view text) const;
  void info(std::string_view text) const { write(LogLevel::Info, text); }
  void warning(std::string_view text) const { write(LogLevel::Warning, text); }
  void error(std::string_view text) const { write(LogLevel::Error, text); }

  template <class... A>
  void infof(fmt::format_string<A...> f, A&&... a) const { info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  void warningf(fmt::format_string<A...> f, A&&... a) const { warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  void errorf(fmt::format_string<A...> f, A&&... a) const { error(fmt::format(f, std::forward<A>(a)...)); }

 private:
  Sink sink_;
};

std::string_view levelName(LogLevel level);

// Outside input (a host answer, a stored text) for a log line: in double
// quotes, and past `limit` bytes cut at a character boundary with its length,
// "abc…" (20000 bytes), so one hostile answer cannot flood the log.
std::string quotedExcerpt(std::string_view text, std::size_t limit = 64);

}  // namespace bg
