#include "platform/physics/pose.h"

namespace bg::physics {

Pose poseOf(GameObject o) {
  World* w = o.world();
  const ObjectData* d = w ? worldDetail(*w).data(o.id()) : nullptr;
  if (!d) return {};
  // The chain from the object up; composed from the top down.
  const ObjectData* chain[32];
  int n = 0;
  for (; d && n < 32; d = worldDetail(*w).data(d->parent)) chain[n++] = d;
  if (d) return {o.position(), o.rotation(), o.lossyScale()};  // deeper than any scene goes
  Pose p{chain[n - 1]->local.position, chain[n - 1]->local.rotation, chain[n - 1]->local.scale};
  for (int i = n - 2; i >= 0; --i) {
    const Transform& t = chain[i]->local;
    p.position += p.rotation * (p.scale * t.position);
    p.rotation = p.rotation * t.rotation;
    p.scale *= t.scale;
  }
  p.rotation = glm::normalize(p.rotation);
  return p;
}

}  // namespace bg::physics
