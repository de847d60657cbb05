/*
 * Hooks the road ball game into the engine: two scene builders under their names and indices, then
 * the effect templates.
 */
#include "content/roadball/roadball_content.h"

#include "content/roadball/roadball_look.h"
#include "platform/engine.h"
#include "shell/names.h"

namespace bg {

void registerRoadBall(Engine& engine) {
  engine.scenes().add(names::kRoadBallLoadingScene, 53, buildRoadBallMenu);
  engine.scenes().add(names::kRoadBallScene, 54, buildRoadBallGame);
  roadball_look::registerEffects(engine.templates());
}

}  // namespace bg
