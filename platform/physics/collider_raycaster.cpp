/*
 * Finds the object under a screen point for the engine's pointer dispatch, with which it registers
 * for its whole lifetime. One camera ray is tested against the 3D colliders, then against the z =
 * 0 plane, where a 2D overlap replaces the 3D hit if the plane is nearer.
 */
#include "platform/physics/collider_raycaster.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "platform/world.h"

namespace bg {

ColliderRaycaster::ColliderRaycaster(Engine& engine) : engine_(engine) { engine.pointers().add(this); }
ColliderRaycaster::~ColliderRaycaster() { engine_.pointers().remove(this); }

GameObject ColliderRaycaster::raycast(Engine& engine, glm::vec2 screen) {
  Camera* camera = Camera::main(engine.world());
  if (!camera) return {};
  glm::vec2 size(engine.screen().width(), engine.screen().height());
  Ray ray = camera->screenPointToRay(screen, size);
  float reach = camera->farClip - camera->nearClip;

  GameObject best;
  // Starting at the full reach holds the plane to the same limit when nothing 3D is hit.
  float bestDistance = reach;
  RaycastHit hit;
  // Pointers find triggers too: touch areas are often nothing else.
  if (Physics3D::raycast(engine, ray, hit, reach, true)) {
    best = hit.object;
    bestDistance = hit.distance;
  }
  if (std::abs(ray.direction.z) > 1e-6f) {
    // From z = -10 with direction z 0.5, the plane is 20 away; a negative t lies behind the
    // origin.
    float t = -ray.origin.z / ray.direction.z;
    if (t >= 0.0f && t < bestDistance) {
      glm::vec3 p = ray.origin + ray.direction * t;
      if (GameObject o = Physics2D::overlapPoint(engine, glm::vec2(p)); o.alive()) best = o;
    }
  }
  return best;
}

}  // namespace bg
