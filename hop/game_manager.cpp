/*
 * Resets the visit's shared state on waking, loads the saved acorn count and publishes itself as
 * the instance the other components use.
 */
#include "hop/game_manager.h"

#include "hop/characters_ctrl.h"
#include "platform/engine.h"
#include "shell/prefs_extend.h"

namespace bg {

void GameManager::awake() {
  if (!instance) instance = this;
  Score = 0;
  ClassKeeper = gameObject();
  CharacterCtrlSc = gameObject().getComponent<CharactersCtrl>();
  CharactersEarned.clear();
  SettingsStore& store = engine().store();
  AcornQty = store.getInt(strAcorn, 0);
  // The very first visit switches sound on; a player's later choice stays.
  const int sessions = store.getInt(strSessionCount, 0);
  if (sessions == 0) {
    store.setInt(strSessionCount, sessions + 1);
    PrefsExtend::SetBool(store, strIsSoundOn, true);
  }
}

void GameManager::start() {
  engine().time().setTargetFrameRate(60);
  IsGameOver = false;
  // Needs the Player that CharactersCtrl picks on waking; camera x 3 and player x 1 give 2.
  if (mainCamera && Player) Delta = mainCamera.position().x - Player.position().x;
}

void GameManager::onDestroy() {
  // Another manager's registration is left alone.
  if (instance.get() == this) instance = Ref<GameManager>();
}

}  // namespace bg
