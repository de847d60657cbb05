#pragma once
// playerScript: the splash game's ball and the generator of its track. The ball
// hops by itself: each landing sets the hop of the pad's direction and arms one
// tap, which drops the ball straight down onto the next pad. A landing on a
// fresh pad (tag "splash") scores, leaves a splash mark, and one more pad is
// added at the far end of the track in the next frame; every few new pads the
// pads shrink and draw closer (a difficulty step). Falling below the track ends
// the game. Disabled until the start tap; it disables itself at game over.
#include <deque>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/physics/physics3d.h"
#include "platform/scene_graph.h"
#include "platform/ui.h"

namespace bg {

class playerScript : public Component {
  BG_COMPONENT(playerScript)
 public:
  // The ball's world height at or below which the game is over.
  static constexpr float kFallY = -0.89f;
  // Height of the splash marks and of the fall mark, and of a coin.
  static constexpr float kMarkY = -1.4f;
  static constexpr float kCoinY = -0.4f;
  // The newest marks and coins kept: the track is endless, and older ones lie
  // far behind the ball, out of sight.
  static constexpr std::size_t kMarksKept = 60;
  static constexpr std::size_t kCoinsKept = 8;

  // Scene values.
  GameObject Splash;         // the pad template: tagged "splash", a collider, an Animator ("splashDown", "splash")
  GameObject splashTexture;  // the splash mark; its first child carries the recoloured renderer
  GameObject gameTexture;    // the mark where the ball falls off
  GameObject coin;           // a coin with a trigger collider
  GameObject gameMenu, gameOverMenu;
  Ref<Text> score;
  std::vector<AudioClipPtr> sounds;  // [0] landing on a fresh pad, [1] the tap, [2] a coin
  std::vector<GameObject> spawnedObje;  // the pads in order of creation; the scene gives the first (at least 3)

  // Run-time state.
  std::vector<std::string> spawnObjeName;
  bool playerState = false;     // a tap is armed
  bool spawnObjeState = false;  // a new pad is due this frame
  int random = 0;
  int spawnScaleInt = 0;
  int spawnScaleRandom = 0;
  int ColorRandom = 0;
  int scoreInt = 0;
  int coinRandom = 0;
  float minRan = 0.0f, maxRan = 0.0f;
  float spawnSpace = 0.0f;
  float spawnScale = 0.0f;
  float spawnTextureScale = 0.0f;
  float xForce = 0.0f, zForce = 0.0f;
  int shrinkSteps = 0;  // difficulty steps that shrank the pads (bounded)
  GameObject lastGameObje;
  GameObject spawnObje;
  std::deque<GameObject> marks, coins;  // oldest first

  void start() override;
  void update() override;
  void onContactBegin(const Contact& contact) override;
  void onTriggerBegin(const Contact& contact) override;

 private:
  void hop(int direction);
  void land(GameObject pad);
  void spawnPad();
  void difficultyStep();
  void fall();
  void playOnce(std::size_t sound);
  void keep(std::deque<GameObject>& list, GameObject added, std::size_t most);
};

}  // namespace bg
