#pragma once
// EnemyCharacter: a chaser. It walks the navigation mesh towards the wandering
// target, rolls its first child as it goes, and grows from nothing: its scale is
// a tenth of the seconds it has played. Touching the ball catches it.

#include "platform/physics/navigation.h"
#include "platform/scene_graph.h"

namespace bg {

class EnemyCharacter : public Component {
  BG_COMPONENT(EnemyCharacter)
 public:
  static constexpr float kRollDegreesPerSecond = 180.0f;
  static constexpr float kGrowSeconds = 10.0f;  // to scale 1

  GameObject Trackobject;  // scene value: where it walks
  Ref<NavMeshAgent> navAgent;
  float t = 0.0f;

  void start() override;
  void update() override;
  void onContactBegin(const Contact& contact) override;
};

}  // namespace bg
