/*
 * Drives the ball: it hangs as a kinematic body until the first hop, then takes a fixed velocity
 * with each hop and reacts to what it meets. Input goes from update to Movement; contacts and
 * triggers are told apart by object name and lead to score events, a loop event or GameOver.
 * Scoring and panels are left to the event handlers, while the shared IsGameOver flag stops input
 * and a second game over.
 */
#include "hop/move_player.h"

#include <algorithm>
#include <cmath>

#include "hop/audio_manager.h"
#include "hop/circle.h"
#include "hop/game_manager.h"
#include "hop/menu_manager.h"
#include "hop/move_camera.h"
#include "hop/rotation.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render.h"
#include "platform/ui_layout.h"
#include "shell/service.h"

namespace bg {

const OperationTable& MovePlayer::ops() {
  static const OperationTable table{op<&MovePlayer::SetUpInitProperties>("SetUpInitProperties"),
                                    op<&MovePlayer::Movement>("Movement"), op<&MovePlayer::GameOver>("GameOver")};
  return table;
}

namespace {

bool contains(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }

}  // namespace

void MovePlayer::takeOwnComponents() {
  rigidPlayer = gameObject().getComponent<Rigidbody2D>();
  spriteRenPlayer = gameObject().getComponent<SpriteRenderer>();
  circleCollPlayer = gameObject().getComponent<CircleCollider2D>();
}

void MovePlayer::awake() {
  initPlayerPos = gameObject().position();
  takeOwnComponents();
  // GameOver sets the scale to 0, so the starting value is kept here for SetUpInitProperties to
  // restore.
  if (rigidPlayer) gravityInit = rigidPlayer->gravityScale();
}

void MovePlayer::start() {
  gameManager = GameManager::instance;
  if (gameManager && gameManager->hurtsEffect) {
    spriteRenHurtsEff = gameManager->hurtsEffect.getComponent<SpriteRenderer>();
    animHurtsEff = gameManager->hurtsEffect.getComponent<Animator>();
  }
  takeOwnComponents();
  SetUpInitProperties();
}

void MovePlayer::SetUpInitProperties() {
  if (spriteRenHurtsEff) spriteRenHurtsEff->setEnabled(false);
  if (animHurtsEff) animHurtsEff->setBool("IsHurt", false);
  if (circleCollPlayer) circleCollPlayer->setEnabled(true);
  if (spriteRenPlayer) spriteRenPlayer->setEnabled(true);
  if (rigidPlayer) {
    rigidPlayer->setKinematic(true);
    rigidPlayer->setVelocity({0.0f, 0.0f});
    rigidPlayer->setGravityScale(gravityInit);
  }
  BallFlyTo = Direction::None;
  canPlay = true;
  tapCount = 0;
  // The inverse of MoveCamera's placement (ball plus Delta), so the camera does not jump when it
  // begins to follow.
  if (gameManager && gameManager->mainCamera)
    gameObject().setPosition(
        {gameManager->mainCamera.position().x - gameManager->Delta, initPlayerPos.y, initPlayerPos.z});
  gameObject().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  targetRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

bool MovePlayer::IsPointerOverUIObject(glm::vec2 screenPosition) const {
  const Screen& screen = engine().screen();
  return uiRaycast(world(), {float(screen.width()), float(screen.height())}, screenPosition).alive();
}

void MovePlayer::update() {
  if (!canPlay || !gameManager || gameManager->IsGameOver) return;
  const Input& input = engine().input();
  if (input.keyDown(Key::Space) || input.keyDown(Key::D)) {
    Movement();
    // Leaving here keeps a key and a touch in the same frame from making two hops.
    return;
  }
  if (input.touchCount() == 0) return;
  if (input.touch(0).phase != TouchPhase::Began) return;
  // A tap on a button must not also make the ball hop.
  if (IsPointerOverUIObject(input.pointerPosition())) return;
  Movement();
}

// Does not test canPlay or the game over itself; update does so for player input. The first hop
// also releases the body and hides the back button and the hint.
void MovePlayer::Movement() {
  if (tapCount == 0) {
    MenuManager* menu = MenuManager::instance.get();
    if (menu && menu->backButton) menu->backButton.setActive(false);
    if (rigidPlayer) rigidPlayer->setKinematic(false);
    if (menu && menu->tapToJump) menu->tapToJump.setActive(false);
  }
  // The velocity is replaced, not added to, so a hop starts the same from any falling speed.
  if (rigidPlayer) rigidPlayer->setVelocity({velocityX, velocityY});
  targetRotation = rotationZ(gameObject().eulerAngles().z - kTiltPerHop);
  OnHop.raise();
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayHop();
  ++tapCount;
}

void MovePlayer::lateUpdate() {
  if (gameManager && !gameManager->IsGameOver && gameManager->hurtsEffect)
    gameManager->hurtsEffect.setPosition(gameObject().position());
  // Until the first hop the target is the identity, and there is nothing to turn.
  if (std::abs(targetRotation.z) < 1e-6f) return;
  // At 0.02 s a frame t is 0.1, a tenth of the way to the target; the clamp stops frames longer
  // than 0.2 s from overshooting.
  const float t = std::clamp(5.0f * engine().time().deltaTime(), 0.0f, 1.0f);
  gameObject().setRotation(nlerp(gameObject().rotation(), targetRotation, t));
}

void MovePlayer::onContactBegin(const Contact& contact) {
  const std::string& name = contact.other.name();
  // The first letter is the Cyrillic U+0421, not a Latin C; typed in Latin, the name would no
  // longer match.
  if (name == "\u0421irclePartDown") {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayBounce();
  } else if (contains(name, "Line")) {
    GameOver();
  }
}

void MovePlayer::onTriggerBegin(const Contact& contact) {
  GameObject other = contact.other;
  const std::string& name = other.name();
  if (name == "CameraEdge") {
    GameOver();
  } else if (contains(name, "LoopColliderItems")) {
    OnLoopItemps.raise();
  } else if (contains(name, "Acorn")) {
    other.setActive(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAcornPickup();
    // The object goes along because MenuManager::ShowScore recognises an acorn by its name and
    // then saves it as well.
    OnScoreUp.raise(1, other);
  } else if (name == "AboveCircle") {
    // The first sensor met sets the direction and the opposite one completes the crossing. From
    // below, UnderCircle sets Up and AboveCircle then gives 3 points; from above, AboveCircle sets
    // Down and UnderCircle gives 2. Meeting the same sensor again changes nothing.
    if (BallFlyTo == Direction::Up) CircleCross(3, other);
    else if (BallFlyTo == Direction::None) BallFlyTo = Direction::Down;
  } else if (name == "UnderCircle") {
    if (BallFlyTo == Direction::Down) CircleCross(2, other);
    else if (BallFlyTo == Direction::None) BallFlyTo = Direction::Up;
  }
}

void MovePlayer::CircleCross(int scoresToAdd, GameObject circleObj) {
  OnScoreUp.raise(scoresToAdd, circleObj);
  OnEyeInCircle.raise();
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayInCircle();
  // circleObj is the sensor that was met; the Circle component sits on its parent.
  if (circleObj && circleObj.parent())
    if (auto* circle = circleObj.parent().getComponent<Circle>()) {
      circle->Hide();
      circle->CirleColorChange();
    }
  canPlay = true;
  BallFlyTo = Direction::None;
}

void MovePlayer::GameOver() {
  // One game over per game: a line and the camera edge met in the same step
  // must not open the end panel twice nor ask for two interstitials.
  if (gameManager && gameManager->IsGameOver) return;
  // Set before the event is raised, so that handlers already see the game as over.
  if (gameManager) gameManager->IsGameOver = true;
  canPlay = false;
  if (circleCollPlayer) circleCollPlayer->setEnabled(false);
  if (rigidPlayer) {
    rigidPlayer->setGravityScale(0.0f);
    rigidPlayer->setKinematic(true);
    rigidPlayer->setVelocity({0.0f, 0.0f});
  }
  if (spriteRenPlayer) spriteRenPlayer->setEnabled(false);
  if (spriteRenHurtsEff) spriteRenHurtsEff->setEnabled(true);
  if (animHurtsEff) animHurtsEff->setBool("IsHurt", true);
  // The follow goes off before OnGameOver is raised; done afterwards, it would also switch off a
  // shake armed by a handler.
  if (Camera* camera = Camera::main(world()))
    if (auto* follow = camera->gameObject().getComponent<MoveCamera>()) follow->setEnabled(false);
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayGameOver();
  OnGameOver.raise();
  if (!Service::EditorMode) engine().host().call("show_Inter_Ad");
}

}  // namespace bg
