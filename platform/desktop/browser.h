#pragma once
// Opens a web address in the desktop's browser through xdg-open.

#include <string>

namespace bg {

// Starts `xdg-open url` with an argument vector (no shell), without waiting.
// Refuses anything but an http or https address. False when nothing started.
bool openInBrowser(const std::string& url);

}  // namespace bg
