/*
 * Connects the hop game's static events to the components on this object and on the main camera.
 * Waking resolves the references, enabling registers one named handler for each reaction, and
 * disabling removes them by the same owner and name. The references must be filled before
 * enabling, since each handler captures its own copy at that time. A new handler therefore needs a
 * name constant, an add and a matching remove.
 */
#include "hop/event_manager.h"

#include "hop/audio_manager.h"
#include "hop/characters_ctrl.h"
#include "hop/game_manager.h"
#include "hop/looper.h"
#include "hop/menu_manager.h"
#include "hop/move_camera.h"
#include "hop/move_player.h"
#include "platform/engine.h"

namespace bg {

namespace {

// Handler names, one per wiring step: what `remove` looks for.
constexpr const char* kNewLoopObjPos = "NewLoopObjPos";
constexpr const char* kShowScore = "ShowScore";
constexpr const char* kShowGameOverMenu = "ShowGameOverMenu";
constexpr const char* kLooperGameOver = "Looper.GameOver";
constexpr const char* kShakeCamera = "ShakeCamera";
constexpr const char* kHop = "Hop";
constexpr const char* kMoveBallReload = "MoveBallReload";
constexpr const char* kGameObjInitPos = "GameObjInitPos";
constexpr const char* kReloadPlayerAudio = "ReloadPlayerAudio";
constexpr const char* kEyeDeactive = "EyeDeactive";
constexpr const char* kEyeInCenter = "EyeInCenter";
constexpr const char* kEyeSetUpInitProperties = "EyeSetUpInitProperties";

// A handler that calls `f` on the component while it exists.
template <class T, class F>
auto bound(Ref<T> target, F f) {
  // The reference is captured by value and resolved at each call, so a handler whose component is
  // gone, or was never found, does nothing. The event's arguments are passed on after the
  // component.
  return [target, f](auto... args) {
    if (T* t = target.get()) f(*t, args...);
  };
}

}  // namespace

void EventManager::awake() {
  GameObject self = gameObject();
  looper = self.getComponent<Looper>();
  menuManeger = self.getComponent<MenuManager>();
  gameManager = self.getComponent<GameManager>();
  audioManager = self.getComponent<AudioManager>();
  charCtrl = self.getComponent<CharactersCtrl>();
  // The camera is a separate object, reached through the game manager; without either one, the
  // shake handler stays registered but has no effect.
  if (gameManager && gameManager->mainCamera) moveCamera = gameManager->mainCamera.getComponent<MoveCamera>();
}

void EventManager::onEnable() {
  // The owner key: onDisable has to pass the same pointer, or its removals would not match these
  // entries.
  const void* me = this;
  MovePlayer::OnLoopItemps.add(me, kNewLoopObjPos, bound(looper, [](Looper& l) { l.NewLoopObjPos(); }));
  MovePlayer::OnScoreUp.add(me, kShowScore,
                            bound(menuManeger, [](MenuManager& m, int s, GameObject o) { m.ShowScore(s, o); }));
  // Three handlers share this event and owner, so their differing names are what lets each be
  // removed separately.
  MovePlayer::OnGameOver.add(me, kShowGameOverMenu, bound(menuManeger, [](MenuManager& m) { m.ShowGameOverMenu(); }));
  MovePlayer::OnGameOver.add(me, kLooperGameOver, bound(looper, [](Looper& l) { l.GameOver(); }));
  MovePlayer::OnGameOver.add(me, kShakeCamera, bound(moveCamera, [](MoveCamera& c) { c.ShakeCamera(); }));
  MovePlayer::OnHop.add(me, kHop, bound(charCtrl, [](CharactersCtrl& c) { c.Hop(); }));
  // This handler also clears IsGameOver, which ends the game-over state that Circle, Eye and
  // HopBot read.
  MenuManager::OnRestart.add(me, kMoveBallReload, bound(charCtrl, [](CharactersCtrl& c) { c.MoveBallReload(); }));
  MenuManager::OnRestart.add(me, kGameObjInitPos, bound(looper, [](Looper& l) { l.GameObjInitPos(); }));
  MenuManager::OnRestart.add(me, kReloadPlayerAudio,
                             bound(audioManager, [](AudioManager& a) { a.ReloadPlayerAudio(); }));
  // The eye's handlers, while the eye character is the one that plays.
  const std::string selected =
      engine().store().getString(gameManager ? gameManager->strSelectedCharacter : "SelectedCharacter");
  // Decided once per enabling from the saved name, so a change of character during the visit does
  // not add or drop the eye handlers until the next one. An empty saved name leaves them out.
  eyeWired_ = selected.find(CharactersCtrl::kStartingCharacter) != std::string::npos;
  if (eyeWired_) {
    MovePlayer::OnGameOver.add(me, kEyeDeactive, bound(charCtrl, [](CharactersCtrl& c) { c.EyeDeactive(); }));
    MovePlayer::OnEyeInCircle.add(me, kEyeInCenter, bound(charCtrl, [](CharactersCtrl& c) { c.EyeInCenter(); }));
    // Puts the eye back after EyeDeactive has hidden it or EyeInCenter has moved it.
    MenuManager::OnRestart.add(me, kEyeSetUpInitProperties,
                               bound(charCtrl, [](CharactersCtrl& c) { c.EyeSetUpInitProperties(); }));
  }
}

void EventManager::onDisable() {
  // The same pointer that onEnable registered under.
  const void* me = this;
  MovePlayer::OnLoopItemps.remove(me, kNewLoopObjPos);
  MovePlayer::OnScoreUp.remove(me, kShowScore);
  MovePlayer::OnHop.remove(me, kHop);
  MovePlayer::OnGameOver.remove(me, kShowGameOverMenu);
  MovePlayer::OnGameOver.remove(me, kLooperGameOver);
  MovePlayer::OnGameOver.remove(me, kShakeCamera);
  MenuManager::OnRestart.remove(me, kMoveBallReload);
  MenuManager::OnRestart.remove(me, kGameObjInitPos);
  MenuManager::OnRestart.remove(me, kReloadPlayerAudio);
  // Always, whatever is selected now: the player may have chosen another
  // character during the visit, and a handler left here would outlive its objects.
  MovePlayer::OnGameOver.remove(me, kEyeDeactive);
  MovePlayer::OnEyeInCircle.remove(me, kEyeInCenter);
  MenuManager::OnRestart.remove(me, kEyeSetUpInitProperties);
  eyeWired_ = false;
}

}  // namespace bg
