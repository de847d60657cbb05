#include "content/content.h"

#include "platform/engine.h"

namespace bg {

void registerContent(Engine& engine) { (void)engine; }

}  // namespace bg
