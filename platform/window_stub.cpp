// Until the SDL window lands: a windowed run says so and ends.
#include "platform/engine.h"
#include "platform/window.h"

namespace bg {

int runWindowed(Engine& engine, const WindowOptions&) {
  engine.log().error("window: this build has no window yet; use --headless");
  return 1;
}

}  // namespace bg
