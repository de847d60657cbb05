/*
 * Runs a level's screen from start to win or loss. update() polls the ball's handle and starts the
 * win sequence when the ball is gone, while a loss arrives through OnLose(), called by the ball.
 * Both end by showing a panel and asking the host for an ad. The diamond count is held in the
 * store; code that changes it writes there first and then calls showText().
 */
#include "maze/q_button_canvas.h"

#include <string>

#include "maze/maze_rules.h"
#include "maze/qsoundplay.h"
#include "platform/engine.h"
#include "shell/button_rule.h"
#include "shell/service.h"

namespace bg {

const OperationTable& QButtonCanvas::ops() {
  static const OperationTable table{
      op<&QButtonCanvas::Restart>("Restart"),
      op<&QButtonCanvas::Next>("Next"),
      op<&QButtonCanvas::MainMenu>("MainMenu"),
      op<&QButtonCanvas::back>("back"),
      op<&QButtonCanvas::WatchVideoBtngetaward>("WatchVideoBtngetaward"),
      op<&QButtonCanvas::showText>("showText"),
      op<&QButtonCanvas::OnLose>("OnLose"),
  };
  return table;
}

void QButtonCanvas::awake() { instance = this; }

// The handle must not outlive the object (nor the world it points into).
void QButtonCanvas::onDestroy() {
  // The comparison keeps a canvas that goes late from clearing the handle of one that has since
  // taken its place.
  if (instance.get() == this) instance = {};
}

void QButtonCanvas::start() {
  if (GameObject camera = find("Main Camera")) service = camera.getComponent<Service>();
  showText();
  // OnLose() stops time, and the scale outlasts the scene, so each level sets it running again.
  engine().time().setTimeScale(1.0f);
  if (levelNumber) levelNumber->text = engine().scenes().activeName();
  player = findWithTag("Player");
  // The video button is the one reward button of a level (order 5).
  applyButtonRule(*this, {videoButton, {}, 5, 1});
}

void QButtonCanvas::showText() {
  _Coin = engine().store().getInt(maze::kDiamondsKey, 0);
  if (CoinShowText) CoinShowText->text = std::to_string(_Coin);
}

void QButtonCanvas::update() {
  Engine& e = engine();
  if (e.input().keyDown(Key::Escape)) {
    // The page of the level, so the level select opens where the player was.
    if (auto page = maze::pageOfBuildIndex(e.scenes().activeIndex())) e.store().setInt(maze::kPageKey, *page);
    e.scenes().load(maze::kLevelSelectionScene);
  }
  // The ball is gone only when it reached the goal (a level always has one).
  if (!player.alive() && player.id().generation != 0) {
    if (Qsoundplay* sound = Qsoundplay::instance.get()) sound->playGamePastsound();
    // The ball stays gone on the following frames, so this flag keeps the sequence from starting
    // again on each of them.
    if (!winStarted_) {
      winStarted_ = true;
      startCoroutine(winSequence());
    }
  }
}

Routine QButtonCanvas::winSequence() {
  engine().time().setTimeScale(1.0f);
  if (!win) {
    // The scene's name is the key: winning level 7 stores 1 under "7".
    engine().store().setInt(engine().scenes().activeName(), 1);
    // Set before the delay, because the camera starts widening its view on this flag while the
    // panel is still to come.
    win = true;
  }
  co_await seconds(winPanelDelay);
  if (winPanel) winPanel.setActive(true);
  show_Inter_Ad();
}

void QButtonCanvas::OnLose() {
  // Freezes the game behind the lose panel; Restart() and MainMenu() set time running again before
  // they load.
  engine().time().setTimeScale(0.0f);
  lose = true;
  if (losePanel) losePanel.setActive(true);
  show_Inter_Ad();
}

void QButtonCanvas::show_Inter_Ad() {
  if (!showwin) return;
  engine().host().call("show_Inter_Ad");
  // Spent by the first call, so one canvas asks for at most one ad unless the flag is set again.
  showwin = false;
}

void QButtonCanvas::Restart() {
  engine().time().setTimeScale(1.0f);
  // Loading the active scene's own index builds the level afresh, ball and flags included.
  engine().scenes().load(engine().scenes().activeIndex());
}

void QButtonCanvas::Next() {
  SceneManager& scenes = engine().scenes();
  // Index 51 is the last level and leads to the level select; from 50 the next load is 51.
  if (scenes.activeIndex() >= maze::kLastLevelIndex) scenes.load(maze::kLevelSelectionScene);
  else scenes.load(scenes.activeIndex() + 1);
}

void QButtonCanvas::MainMenu() {
  engine().time().setTimeScale(1.0f);
  engine().scenes().load(maze::kMenuScene);
}

void QButtonCanvas::back() { engine().scenes().load(maze::kLevelSelectionScene); }

void QButtonCanvas::WatchVideoBtngetaward() {
  // Order 5 matches the reward set in registerMazeHooks(), which adds five diamonds and refreshes
  // the count, so nothing is added here.
  if (service) service->CallVideo(5);
}

}  // namespace bg
