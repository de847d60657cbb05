#pragma once
// Parallax: scrolls the two background rows, clouds and mountains, to the left
// and moves their pieces on so that the background never runs out.
#include <vector>

#include "platform/coroutine.h"
#include "platform/scene_graph.h"

namespace bg {

class GameManager;
class Looper;
class Rigidbody2D;

enum class ParallaxedObj { Cloud = 0, Mountain = 1 };

class Parallax : public Component {
  BG_COMPONENT(Parallax)
 public:
  std::vector<GameObject> clouds;  // scene values
  std::vector<GameObject> mountains;
  float speedClouds = 0.3f;
  float speedMountains = 0.8f;
  float cloudBlockWidth = 0.0f;
  float mountainWidth = 0.0f;
  Ref<Rigidbody2D> rigidPlayer;
  Ref<Looper> looper;
  Ref<GameManager> gameManager;

  Routine Check(float waitTime, ParallaxedObj pObj, std::vector<GameObject>* pList);
  void RePlace(std::vector<GameObject>& list, float xOffset);

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace bg
