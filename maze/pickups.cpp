/*
 * Adds collected diamonds to the stored count and removes chance diamonds when a level starts. A
 * touch starts a coroutine that waits, raises the count in the store, has the level's canvas read
 * it again and destroys the diamond. The wallet class works on the same store key through its own
 * copy of the count.
 */
#include "maze/pickups.h"

#include <limits>

#include "maze/maze_rules.h"
#include "maze/q_ball_movement.h"
#include "maze/q_button_canvas.h"
#include "platform/engine.h"

namespace bg {

namespace {

// Diamonds never wrap round: a count at the largest int stays there.
int plus(int a, int b) {
  // The sum is taken in long long because an int sum could overflow before the limits are tested.
  const long long sum = (long long)a + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(sum);
}

}  // namespace

void QGetDiamond::onTriggerBegin(const Contact& c) {
  if (taken || !c.other.alive()) return;
  if (!c.other.compareTag("Player") || c.other.name() != "Sphere") return;
  // Set before the wait, so a second touch during it cannot count the same diamond twice.
  taken = true;
  startCoroutine(collect());
}

Routine QGetDiamond::collect() {
  if (QBallMovement* ball = QBallMovement::instance.get(); ball && ball->getDiamondsound) {
    // Each activation plays the pickup sound again.
    ball->getDiamondsound.setActive(false);
    ball->getDiamondsound.setActive(true);
  }
  float progress = 0.0f;
  while (progress <= 1.0f) {
    progress += engine().time().deltaTime() / collectSeconds;
    co_await endOfFrame();
  }
  SettingsStore& store = engine().store();
  // The count is read after the wait, not before: two diamonds whose waits overlap then each add
  // to the other's result.
  _Coin = plus(store.getInt(maze::kDiamondsKey, 0), 1);
  store.setInt(maze::kDiamondsKey, _Coin);
  if (QButtonCanvas* canvas = QButtonCanvas::instance.get()) canvas->showText();
  destroy(gameObject());
}

void QDiamond_Appearance::start() {
  const int draw = engine().random().range(1, 101);
  // The draw is 1 to 100, so a chance of 30 keeps the diamond on draws 1 to 30, 100 always keeps
  // it and 0 never does.
  if (appearanceChance < draw) destroy(gameObject());
}

void QDiamondCoins::awake() { Instance = this; }

// The handle must not outlive the object (nor the world it points into).
void QDiamondCoins::onDestroy() {
  if (Instance.get() == this) Instance = {};
}

void QDiamondCoins::start() {
  SettingsStore& store = engine().store();
  // A stored zero counts as a balance; initialCoins serves only while the key is absent.
  currentCoins = store.hasKey(dia_COINS) ? store.getInt(dia_COINS, 0) : initialCoins;
}

void QDiamondCoins::set_DiamondCoins(int value) {
  currentCoins = value;
  engine().store().setInt(dia_COINS, value);
}

void QDiamondCoins::AddCoins(int amount) { set_DiamondCoins(plus(currentCoins, amount)); }

}  // namespace bg
