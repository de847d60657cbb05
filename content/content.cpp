#include "content/content.h"

#include "content/hub/hub_content.h"
#include "platform/engine.h"

namespace bg {

void registerContent(Engine& engine) { registerHub(engine); }

}  // namespace bg
