#pragma once
// Pointer events on objects: each frame the pointers are cast into the scene by
// the registered raycasters (the user interface first, then physics colliders
// under the camera); the object found gets enter, down, up, click and leave.

#include <glm/glm.hpp>

#include <map>
#include <vector>

#include "platform/scene_graph.h"

namespace bg {

class Engine;

class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  // Lower goes first; the first hit wins. The user interface uses 0, colliders 100.
  virtual int priority() const = 0;
  // The object that takes the pointer at a screen point (pixels, origin bottom left).
  virtual GameObject raycast(Engine& engine, glm::vec2 screen) = 0;
};

class PointerEvents {
 public:
  // The raycaster stays owned by its subsystem, which removes it before it ends.
  void add(PointerRaycaster* raycaster);
  void remove(PointerRaycaster* raycaster);
  // Step 2 of a frame, after input.
  void update(Engine& engine);
  // The object a pointer is over, if any.
  GameObject hovered(int pointerId) const;

 private:
  struct State {
    GameObject over;
    GameObject pressed;
  };
  GameObject cast(Engine& engine, glm::vec2 screen);

  std::vector<PointerRaycaster*> raycasters_;
  std::map<int, State> pointers_;
};

}  // namespace bg
