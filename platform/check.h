#pragma once
// Checks of programmer errors inside the engine: the developer build stops at
// once with the message; a release build logs the line and goes on.

#include <string_view>

namespace bg {

// Reports a failed check. Aborts in the developer build.
void checkFailed(std::string_view what);

// Where failed checks go in a release build (the engine points it at its log).
using CheckSink = void (*)(std::string_view);
void setCheckSink(CheckSink sink);

}  // namespace bg

#define BG_CHECK(cond, what)   \
  do {                         \
    if (!(cond)) ::bg::checkFailed(what); \
  } while (0)
