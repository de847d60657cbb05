#pragma once
// The system around the game: the log, opening a link, quitting, the product name.

#include <functional>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace bg {

class System {
 public:
  explicit System(const Log& log) : log_(log) {}

  const Log& log() const { return log_; }

  // Opens an http or https address in the system's browser; anything else is
  // refused with a log line. Without a browser (headless) the request is logged.
  bool openUrl(std::string_view url);
  using UrlOpener = std::function<bool(const std::string&)>;
  void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  // Ends the run after this frame; the first request says so in the log.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  static constexpr std::string_view kProductName = "BallGames";
  std::string_view productName() const { return kProductName; }

 private:
  const Log& log_;
  UrlOpener opener_;
  bool quitRequested_ = false;
};

// True for an address with an http or https scheme and a host.
bool isWebAddress(std::string_view url);

}  // namespace bg
