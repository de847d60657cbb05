/*
 * Creates the three simulation worlds and the pointer raycaster for one engine and hands their
 * ownership to it, in the order in which they are to work.
 */
#include "platform/physics/install.h"

#include <memory>

#include "platform/physics/collider_raycaster.h"
#include "platform/physics/navigation_world.h"
#include "platform/physics/physics2d_world.h"
#include "platform/physics/physics3d_world.h"

namespace bg {

void installPhysics(Engine& engine) {
  engine.addSubsystem(std::make_unique<Physics2DWorld>(engine));
  engine.addSubsystem(std::make_unique<Physics3DWorld>(engine));
  engine.addSubsystem(std::make_unique<NavigationWorld>(engine));
  engine.addSubsystem(std::make_unique<ColliderRaycaster>(engine));
}

}  // namespace bg
