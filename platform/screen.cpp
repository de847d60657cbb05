/*
 * Hands capture requests to the installed handler; without one, capture fails.
 */
#include "platform/screen.h"

namespace bg {

bool Screen::capture(const std::string& path) { return capture_ ? capture_(path) : false; }

}  // namespace bg
