#pragma once
// MovePlayer: makes the current player object play. Holds the ball still until
// the first tap, turns each tap into a hop, tilts the ball with every hop,
// scores circle crossings from its trigger contacts, picks up acorns, and ends
// the game when the ball touches a line or the camera's edge. It owns the
// static events through which the rest of the game hears about all this.
#include "hop/hop_event.h"
#include "platform/scene_graph.h"

namespace bg {

class Animator;
class CircleCollider2D;
class GameManager;
class Rigidbody2D;
class SpriteRenderer;

// Which half of a circle the ball entered first.
enum class Direction { None = 0, Down = 1, Up = 2 };

class MovePlayer : public Component {
  BG_COMPONENT_OPS(MovePlayer)
 public:
  using GamePlayAction = HopEvent<>;
  using GlobalGameAction = HopEvent<>;
  using MenuAction = HopEvent<int, GameObject>;  // score, the object that caused it

  static inline GamePlayAction OnHop;
  static inline GamePlayAction OnEyeInCircle;
  static inline GamePlayAction OnLoopItemps;
  static inline GlobalGameAction OnGameOver;
  static inline MenuAction OnScoreUp;

  static constexpr float kTiltPerHop = 34.0f;  // degrees clockwise

  Direction BallFlyTo = Direction::None;
  float velocityX = 2.8f;  // template values
  float velocityY = 6.0f;
  Ref<Rigidbody2D> rigidPlayer;
  Ref<SpriteRenderer> spriteRenPlayer;
  Ref<CircleCollider2D> circleCollPlayer;
  Ref<SpriteRenderer> spriteRenHurtsEff;
  Ref<Animator> animHurtsEff;
  Ref<GameManager> gameManager;
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 initPlayerPos{0.0f};
  bool canPlay = true;
  float gravityInit = 1.0f;
  int tapCount = 0;

  void SetUpInitProperties();
  bool IsPointerOverUIObject(glm::vec2 screenPosition) const;
  void Movement();
  void CircleCross(int scoresToAdd, GameObject circleObj);
  void GameOver();

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onContactBegin(const Contact& contact) override;
  void onTriggerBegin(const Contact& contact) override;

 private:
  void takeOwnComponents();
};

}  // namespace bg
