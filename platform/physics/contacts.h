#pragma once
// Begin, stay and end moments from the pairs of colliders that touch after each
// physics step, shared by the 2D and the 3D world.
//
// A world reports the touching pairs of a step; dispatch() compares them with
// the pairs of the step before and calls the hooks of both objects. Delivery
// runs over a copy, so a hook may destroy or deactivate objects (their bodies
// leave the world at once; their pairs end without a moment).

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene_graph.h"

namespace bg::physics {

// One side of a touching pair.
struct Side {
  std::uint32_t collider = 0;  // the world's id of the collider
  GameObject object;           // the collider's object
  GameObject bodyObject;       // the rigid body's object, if another one
  glm::vec3 velocity{0.0f};
};

struct Touch {
  Side a, b;
  bool trigger = false;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // points towards a
};

class ContactTracker {
 public:
  // Step side: a pair that touches after this step, in the library's order.
  void touching(Touch touch);
  // After the step: the moments of every pair that began, stayed or ended.
  void dispatch();
  // A collider left the world: its pairs end without a moment. (A collider
  // that is only rebuilt keeps its pairs: the next step tells what changed.)
  void forget(std::uint32_t collider);
  void clear();
  std::size_t pairCount() const { return previous_.size(); }

 private:
  // A pair that turns from solid to trigger ends as one and begins as the other.
  struct Key {
    std::uint32_t a = 0, b = 0;
    bool trigger = false;
    auto operator<=>(const Key&) const = default;
  };
  enum class Moment { Begin, Stay, End };
  struct Pair {
    Key key;
    Touch touch;
  };
  struct Event {
    Moment moment;
    Touch touch;
  };
  // Sorted by key after each step; vectors keep their room from step to step.
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Event> events_;
};

}  // namespace bg::physics
