#include "content/hub/hub_content.h"

#include "platform/engine.h"

namespace bg {

void registerHub(Engine& engine) {
  engine.scenes().add("Mainmenu", 0, buildMainmenu);
  engine.scenes().add("AdPlaceholderTest", SceneManager::kNoIndex, buildAdPlaceholderTest);
}

}  // namespace bg
