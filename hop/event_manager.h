#pragma once
// EventManager: adds the listening handlers of the hop game's components to
// the static events when it is enabled and takes them out again when it is
// disabled (also when the scene is left), so that a later visit never calls
// into the objects of an earlier one.
#include "platform/scene_graph.h"

namespace bg {

class AudioManager;
class CharactersCtrl;
class GameManager;
class Looper;
class MenuManager;
class MoveCamera;

class EventManager : public Component {
  BG_COMPONENT(EventManager)
 public:
  Ref<Looper> looper;
  Ref<MenuManager> menuManeger;
  Ref<GameManager> gameManager;
  Ref<AudioManager> audioManager;
  Ref<CharactersCtrl> charCtrl;
  Ref<MoveCamera> moveCamera;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool eyeWired_ = false;
};

}  // namespace bg
