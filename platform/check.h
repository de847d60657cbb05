#pragma once
// Checks of programmer errors: the developer build stops at once with the
// message; a release build reports the line on standard error and goes on.
// Checks that concern a world go through World::reportDeadHandle instead, which
// reports into the engine's log.

#include <string_view>

namespace bg {

// Reports a failed check. Aborts in the developer build.
void checkFailed(std::string_view what);

}  // namespace bg

#define BG_CHECK(cond, what)   \
  do {                         \
    if (!(cond)) ::bg::checkFailed(what); \
  } while (0)
