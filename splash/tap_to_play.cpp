/*
 * Holds the game on the title until a tap, then hands over to playerScript and followCamera and
 * switches itself off. The optional random start comes first in update, because followCamera takes
 * its offset from the camera position set there.
 */
#include "splash/tap_to_play.h"

#include "platform/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/ui_layout.h"
#include "shell/names.h"
#include "splash/follow_camera.h"
#include "splash/game_manager.h"
#include "splash/player_script.h"
#include "splash/splash_input.h"

namespace bg {

void tapToPlay::start() {
  gameMenu = find("gameMenu");
  mainMenu = find("mainMenu");
  gameOverMenu = find("gameOverMenu");
  if (gameMenu) gameMenu.setActive(false);
  if (gameOverMenu) gameOverMenu.setActive(false);
  gameObje = find("gameObje");
  if (gameName) gameName->text = gameManager::gameName;
}

// A draw of 1 starts to the left: the camera stands at x 6.5 and is yawed -45 degrees, towards
// negative x. The third pad gets the matching name, which decides where the pad after it goes, so
// this must happen before playerScript adds any.
void tapToPlay::randomStart() {
  random = engine().random().range(0, 2);
  const bool left = random == 1;
  gameObject().setPosition({left ? 6.5f : -6.5f, 0.0f, -6.5f});
  gameObject().setLocalEulerAngles({30.0f, left ? -45.0f : 45.0f, 0.0f});
  auto* player = gameObje ? gameObje.getComponent<playerScript>() : nullptr;
  if (player && player->spawnedObje.size() > 2 && player->spawnedObje[2])
    player->spawnedObje[2].setName(left ? "left" : "right");
}

bool tapToPlay::pointerOverUi() const {
  const Screen& screen = engine().screen();
  const glm::vec2 size{float(screen.width()), float(screen.height())};
  return uiRaycast(world(), size, engine().input().pointerPosition()).alive();
}

void tapToPlay::update() {
  if (randomState) {
    randomStart();
    randomState = false;
  }
  const Input& input = engine().input();
  // Only a pointer press is checked against the interface; Space alone starts the game wherever
  // the pointer rests.
  if (input.pointerDown() && pointerOverUi()) return;
  if (!splash_input::tapped(engine())) return;
  if (backgame) backgame.setActive(false);
  if (sound)
    if (GameObject camera = find(names::kMainCamera))
      if (auto* source = camera.getComponent<AudioSource>()) source->playOneShot(sound);
  // The throw and the enabling of playerScript below belong in the same frame, since that script
  // ignores contacts while it is disabled.
  if (gameObje)
    if (auto* body = gameObje.getComponent<Rigidbody>()) body->setVelocity({0.0f, 12.0f, 0.0f});
  if (mainMenu) mainMenu.setActive(false);
  if (gameMenu) gameMenu.setActive(true);
  if (gameObje)
    if (auto* player = gameObje.getComponent<playerScript>()) player->setEnabled(true);
  if (auto* follow = gameObject().getComponent<followCamera>()) follow->setEnabled(true);
  setEnabled(false);
}

}  // namespace bg
