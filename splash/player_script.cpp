/*
 * Moves the ball and grows the track out of its landings. A contact brings in a pad: its name
 * picks the hop, and its tag decides whether it scores. land draws the next direction and sets
 * spawnObjeState, and update then adds the pad. A pad's name tells where the one after it lies, so
 * spawnPad reads the last pad's name to place the new pad and writes the drawn direction as the
 * new name. The score reaches gameOver through the store.
 */
#include "splash/player_script.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "shell/names.h"
#include "platform/math.h"
#include "platform/render.h"
#include "splash/chose_level.h"
#include "splash/follow_camera.h"
#include "splash/game_over.h"
#include "splash/splash_input.h"
#include "splash/track.h"

namespace bg {

namespace {

GameObject mainCamera(const Component& c) { return c.find(names::kMainCamera); }

// Gives null when the camera or the component is absent, so callers test the result before use.
template <class T>
T* onCamera(const Component& c) {
  GameObject camera = mainCamera(c);
  return camera ? camera.getComponent<T>() : nullptr;
}

void playState(GameObject pad, const char* state) {
  if (auto* animator = pad.getComponent<Animator>()) {
    animator->setEnabled(true);
    animator->play(state);
  }
}

// A copy of a template, placed in the world; the templates wait in an inactive holder.
GameObject spawnCopy(GameObject original, glm::vec3 position, glm::vec3 euler) {
  if (!original) return {};
  GameObject copy = instantiate(original, position, eulerToQuat(euler));
  copy.setActive(true);
  return copy;
}

}  // namespace

void playerScript::start() {
  spawnObjeName.assign(track::kNames.begin(), track::kNames.end());
  spawnScale = 0.7f;
  minRan = 1.7f;
  maxRan = 2.3f;
  engine().time().setTimeScale(0.8f);
  spawnScaleRandom = engine().random().range(5, 9);
  engine().store().setInt("score", 0);
}

void playerScript::playOnce(std::size_t sound) {
  if (sound >= sounds.size()) return;
  if (auto* source = onCamera<AudioSource>(*this)) source->playOneShot(sounds[sound]);
}

// Adds the newest object and destroys from the front until at most `most` remain. The front may be
// a coin already picked up, hence the test before destroying it.
void playerScript::keep(std::deque<GameObject>& list, GameObject added, std::size_t most) {
  if (!added) return;
  list.push_back(added);
  while (list.size() > most) {
    if (list.front()) destroy(list.front());
    list.pop_front();
  }
}

// `direction` indexes kRows unchecked and must be 0 to 3. xForce and zForce keep the horizontal
// speed for the tap in update: off a "right" pad they are 3.5 and 0.
void playerScript::hop(int direction) {
  const track::DirectionRow& row = track::kRows[std::size_t(direction)];
  if (auto* body = gameObject().getComponent<Rigidbody>()) body->setVelocity(row.hop);
  gameObject().setLocalEulerAngles({0.0f, row.yaw, 0.0f});
  xForce = row.hop.x;
  zForce = row.hop.z;
  playerState = true;
}

void playerScript::onContactBegin(const Contact& contact) {
  // Before the start tap and after the game over the ball lies or falls unheeded.
  if (!isActiveAndEnabled()) return;
  GameObject other = contact.other;
  if (!other) return;
  // Tested in this order; a pad has one name.
  for (int direction : {track::kForward, track::kBack, track::kLeft, track::kRight}) {
    if (other.name() != track::kNames[std::size_t(direction)]) continue;
    hop(direction);
    break;
  }
  // The hop above needs only a direction name, so a pad already landed on still throws the ball up
  // but does not score again.
  if (other.compareTag("splash")) land(other);
}

void playerScript::land(GameObject pad) {
  playOnce(0);
  ++scoreInt;
  if (score) score->text = std::to_string(scoreInt);
  engine().store().setInt("score", scoreInt);
  playState(pad, "splash");
  // Only a proposal, which spawnPad corrects against the last pad. It indexes the four names, so
  // it must stay within 0 to 3.
  random = engine().random().range(0, 4);
  spawnObjeState = true;
  spawnTextureScale = engine().random().range(0.8f, 1.1f);
  const glm::vec3 at = pad.position();
  GameObject mark = spawnCopy(splashTexture, {at.x, kMarkY, at.z}, {90.0f, 0.0f, 0.0f});
  if (mark) mark.setLocalScale(glm::vec3(spawnTextureScale));
  keep(marks, mark, kMarksKept);
  if (auto* colours = onCamera<choseLevel>(*this); colours && mark) colours->randomColor(mark, ColorRandom);
  engine().time().setTimeScale(0.8f);
  // The pad stays for another second; without the new tag a second contact in that time would
  // score and add a pad again.
  pad.setTag("destroy");
  destroy(pad, 1.0f);
}

void playerScript::onTriggerBegin(const Contact& contact) {
  GameObject other = contact.other;
  if (!other || other.name() != "coin") return;
  destroy(other);
  // A picked coin counts: the title screen shows the total.
  SettingsStore& store = engine().store();
  store.setInt("totalCoins", store.getInt("totalCoins") + 1);
  store.save();
  playOnce(2);
}

void playerScript::difficultyStep() {
  spawnScaleRandom = engine().random().range(6, 9);
  if (shrinkSteps < track::kMaxShrinkSteps) {
    ++shrinkSteps;
    spawnScale -= track::kScaleStep;
    minRan -= track::kSpacingStep;
    maxRan -= track::kSpacingStep;
  }
  ColorRandom = engine().random().range(0, 4);
  spawnScaleInt = 0;
}

void playerScript::spawnPad() {
  coinRandom = engine().random().range(0, 10);
  // Must come before the spacing and scale are used: with spawnScaleRandom at 6, the sixth pad is
  // already the smaller one.
  if (++spawnScaleInt == spawnScaleRandom) difficultyStep();
  spawnSpace = engine().random().range(minRan, maxRan);
  lastGameObje = spawnedObje.empty() ? GameObject() : spawnedObje.back();
  spawnObjeState = false;
  // A last pad that is gone or has no direction name ends the call here. The flag is already
  // cleared, so the next attempt waits for another landing.
  const int followed = lastGameObje ? track::indexOf(lastGameObje.name()) : -1;
  if (followed < 0) return;
  random = track::withoutReversal(random, followed);
  // The last pad's direction places the new one, not the direction just drawn: after a "right" pad
  // at x 2, z 5 with spacing 2, it stands at x 4, z 5.
  GameObject pad = spawnCopy(Splash, track::nextPadPosition(lastGameObje.position(), followed, spawnSpace),
                             track::kRows[std::size_t(followed)].nextRotation);
  if (!pad) return;
  pad.setName(spawnObjeName[std::size_t(random)]);
  pad.setLocalScale({spawnScale, spawnScale, 1.5f});
  playState(pad, "splashDown");
  spawnedObje.push_back(pad);
  spawnObje = pad;
}

// Relies on land having stored the score, since gameOverVoid reads it from there; start set it to
// 0 for a ball that never scored.
void playerScript::fall() {
  if (auto* follow = onCamera<followCamera>(*this)) follow->setEnabled(false);
  setEnabled(false);
  const glm::vec3 at = gameObject().position();
  spawnCopy(gameTexture, {at.x, kMarkY, at.z}, {90.0f, 0.0f, 0.0f});
  destroy(gameObject());
  if (gameMenu) gameMenu.setActive(false);
  if (gameOverMenu) gameOverMenu.setActive(true);
  if (auto* screen = onCamera<gameOver>(*this)) screen->gameOverVoid();
}

void playerScript::update() {
  // One tap per hop: playerState is cleared here and set again by the next hop. The drop keeps the
  // hop's horizontal speed, so the ball still travels towards the next pad, and the faster clock
  // lasts until land slows it to 0.8.
  if (playerState && splash_input::tapped(engine())) {
    playOnce(1);
    engine().time().setTimeScale(1.2f);
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->setVelocity({xForce, -12.0f, zForce});
    playerState = false;
  }
  if (spawnObjeState) spawnPad();
  // Resetting coinRandom stops the same draw from placing another coin on this pad in every
  // following frame.
  if (coinRandom == 3 && spawnObje) {
    GameObject c = spawnCopy(coin, {spawnObje.position().x, kCoinY, spawnObje.position().z}, glm::vec3(0.0f));
    if (c) c.setName("coin");
    keep(coins, c, kCoinsKept);
    coinRandom = 0;
  }
  if (gameObject().position().y <= kFallY) fall();
}

}  // namespace bg
