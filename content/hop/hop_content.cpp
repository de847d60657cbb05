#include "content/hop/hop_content.h"

#include "hop/hop_hooks.h"
#include "platform/engine.h"

namespace bg {

void registerHop(Engine& engine) {
  engine.scenes().add("game3", 55, buildGame3);
  registerHopCharacters(engine);
  registerHopHooks(engine);
}

}  // namespace bg
