/*
 * Registers the hub's scenes with the engine, giving each a name, an index and a builder.
 */
#include "content/hub/hub_content.h"

#include "platform/engine.h"
#include "shell/names.h"

namespace bg {

void registerHub(Engine& engine) {
  engine.scenes().add(names::kHubScene, names::kHubIndex, buildMainmenu);
  engine.scenes().add("AdPlaceholderTest", SceneManager::kNoIndex, buildAdPlaceholderTest);
}

}  // namespace bg
