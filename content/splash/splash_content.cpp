/*
 * Hands the engine's scene list buildGame2 as the splash scene's builder.
 */
#include "content/splash/splash_content.h"

#include "platform/engine.h"
#include "shell/names.h"

namespace bg {

void registerSplash(Engine& engine) { engine.scenes().add(names::kSplashScene, names::kSplashIndex, buildGame2); }

}  // namespace bg
