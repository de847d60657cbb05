#pragma once
// Pointer events on objects with colliders: the pointer is cast from the main
// camera into the 3D world and onto the 2D plane (z = 0); the nearer hit wins.

#include "platform/engine.h"
#include "platform/pointer.h"

namespace bg {

class ColliderRaycaster final : public Subsystem, public PointerRaycaster {
 public:
  static constexpr int kPriority = 100;  // after the user interface

  explicit ColliderRaycaster(Engine& engine);
  ~ColliderRaycaster() override;
  int priority() const override { return kPriority; }
  GameObject raycast(Engine& engine, glm::vec2 screen) override;

 private:
  Engine& engine_;
};

}  // namespace bg
