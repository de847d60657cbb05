/*
 * Passes one engine to the hub's register function and then to five more, so a new content module
 * needs its own call here.
 */
#include "content/content.h"

#include "content/hop/hop_content.h"
#include "content/hub/hub_content.h"
#include "content/splash/splash_content.h"
#include "content/roadball/roadball_content.h"
#include "content/maze/maze_content.h"
#include "content/tower/tower_content.h"
#include "platform/engine.h"

namespace bg {

void registerContent(Engine& engine) {
  registerHub(engine);
  registerHop(engine);
  registerTower(engine);
  registerSplash(engine);
  registerRoadBall(engine);
  registerMaze(engine);
}

}  // namespace bg
