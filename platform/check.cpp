#include "platform/check.h"

#include <cstdio>
#include <cstdlib>

namespace bg {

namespace {
void stderrSink(std::string_view what) {
  std::fprintf(stderr, "error: %.*s\n", int(what.size()), what.data());
}
CheckSink gSink = stderrSink;  // the one process-wide route for failed checks
}  // namespace

void setCheckSink(CheckSink sink) { gSink = sink ? sink : stderrSink; }

void checkFailed(std::string_view what) {
#ifdef BG_DEV
  std::fprintf(stderr, "check failed: %.*s\n", int(what.size()), what.data());
  std::abort();
#else
  gSink(what);
#endif
}

}  // namespace bg
