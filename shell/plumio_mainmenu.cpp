/*
 * Runs the hub screen. start() loads the record flags and finds the bridge; after that update()
 * and BallSplash() both ask splashLocked(), so the cover over the splash button and the button's
 * action follow the same rule. The other operations load a scene or switch panels.
 */
#include "shell/names.h"
#include "shell/plumio_mainmenu.h"

#include <fmt/format.h>

#include "platform/engine.h"
#include "shell/global_value.h"
#include "shell/service.h"

namespace bg {

// Built once, on the first call. The quoted names are separate from the method names, so renaming
// a method does not rename its operation.
const OperationTable& plumioMainmenu::ops() {
  static const OperationTable table{
      op<&plumioMainmenu::BallFight>("BallFight"),
      op<&plumioMainmenu::BallPass>("BallPass"),
      op<&plumioMainmenu::BallDownword>("BallDownword"),
      op<&plumioMainmenu::BallPlumio>("BallPlumio"),
      op<&plumioMainmenu::BallSplash>("BallSplash"),
      op<&plumioMainmenu::OnMoreGameBtn>("OnMoreGameBtn"),
      op<&plumioMainmenu::BackOneMainmenu>("BackOneMainmenu"),
  };
  return table;
}

void plumioMainmenu::start() {
  // Replaces the flags in memory, so any change to them that was not saved is lost when the hub
  // starts.
  GlobalValue::LoadTheRecordNumber(engine().store(), engine().log());
  GameObject camera = find(names::kMainCamera);
  service = camera ? camera.getComponent<Service>() : nullptr;
  _Coin = GlobalValue::Coin(engine().store());
  if (CoinShowText) CoinShowText->text = fmt::format("{}", _Coin);
  if (!Service::EditorMode && service) service->CallCheckAgain();
}

bool plumioMainmenu::splashLocked() const {
  const std::vector<int>& flags = GlobalValue::TheRecordNumber;
  // The size test guards the index, as the flags are a public vector that other code can resize.
  bool unlocked = flags.size() > GlobalValue::kSplashUnlocked && flags[GlobalValue::kSplashUnlocked] != 0;
  // Locked needs both conditions: with the switch at 0 the game is open even if flag 6 is 0.
  return GlobalValue::CommentAppear(engine().store()) == 1 && !unlocked;
}

void plumioMainmenu::update() {
  // Checked each frame, so a changed switch or flag moves the cover without reloading the hub.
  if (Game4Lock) Game4Lock.setActive(splashLocked());
}

void plumioMainmenu::BallFight() { engine().scenes().load(names::kRoadBallLoadingScene); }
void plumioMainmenu::BallPass() { engine().scenes().load(names::kHopScene); }
void plumioMainmenu::BallDownword() { engine().scenes().load(names::kTowerScene); }
void plumioMainmenu::BallPlumio() { engine().scenes().load(names::kMazeMenuScene); }

void plumioMainmenu::BallSplash() {
  if (!splashLocked()) engine().scenes().load(names::kSplashScene);
  else if (service) service->CallComment(2);
}

void plumioMainmenu::OnMoreGameBtn() {
  if (Buttongarther) Buttongarther.setActive(false);
  if (MoreGameBtn) MoreGameBtn.setActive(true);
}

void plumioMainmenu::BackOneMainmenu() { engine().scenes().load(names::kHubScene); }

}  // namespace bg
