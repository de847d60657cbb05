/*
 * Hands the engine buildGame3 as the scene's builder, then adds the character templates and shell
 * hooks.
 */
#include "content/hop/hop_content.h"

#include "hop/hop_hooks.h"
#include "platform/engine.h"
#include "shell/names.h"

namespace bg {

void registerHop(Engine& engine) {
  engine.scenes().add(names::kHopScene, names::kHopIndex, buildGame3);
  registerHopCharacters(engine);
  registerHopHooks(engine);
}

}  // namespace bg
