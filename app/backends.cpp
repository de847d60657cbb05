#include "app/backends.h"

#include "platform/engine.h"
#include "platform/physics/install.h"

namespace bg {

void installBackends(Engine& engine, const BackendOptions& options) {
  (void)options;
  installPhysics(engine);
}

}  // namespace bg
