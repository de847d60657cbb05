/*
 * Prints a failed check to standard error and, under BG_DEV, aborts.
 */
#include "platform/check.h"

#include <cstdio>
#include <cstdlib>

namespace bg {

void checkFailed(std::string_view what) {
  std::fprintf(stderr, "check failed: %.*s\n", int(what.size()), what.data());
#ifdef BG_DEV
  std::abort();
#endif
}

}  // namespace bg
