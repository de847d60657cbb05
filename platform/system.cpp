/*
 * Decides which addresses may be opened, passes those to the opener that was set, and records the
 * request to quit.
 */
#include "platform/system.h"

namespace bg {

bool isWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) rest = url.substr(8);
  else if (url.starts_with("http://")) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;
  // No control characters or spaces: the address goes to another program.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

void System::quit() {
  if (!quitRequested_) log_.info("system: quit, no further frame runs");
  quitRequested_ = true;
}

bool System::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    log_.errorf("system: refused to open \"{}\": only http and https addresses open", url);
    return false;
  }
  // With no opener set, a valid address is only logged and still reported as opened.
  if (!opener_) {
    log_.infof("system: open link {}", url);
    return true;
  }
  return opener_(std::string(url));
}

}  // namespace bg
