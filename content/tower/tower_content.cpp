/*
 * Registers the tower game with the engine: its scene by name and build index, its templates and
 * its hooks.
 */
#include "content/tower/tower_content.h"

#include "content/tower/disc_templates.h"
#include "platform/engine.h"
#include "shell/names.h"
#include "tower/tower_hooks.h"

namespace bg {

void registerTower(Engine& engine) {
  engine.scenes().add(names::kTowerScene, names::kTowerIndex, buildMain);
  disc_templates::registerAll(engine.templates());
  registerTowerHooks(engine);
}

}  // namespace bg
