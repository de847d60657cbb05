#include "app/backends.h"

#include "platform/engine.h"

namespace bg {

void installBackends(Engine& engine, const BackendOptions& options) {
  (void)engine;
  (void)options;
}

}  // namespace bg
