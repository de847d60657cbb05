#pragma once
// CharactersCtrl: spawns one copy of every character template when the scene
// is created, shows the selected one, makes it the player, saves the choice,
// and plays the hop animation on every hop.
#include <string>
#include <vector>

#include "platform/coroutine.h"
#include "platform/scene_graph.h"

namespace bg {

class Animator;
class Eye;
class GameManager;
class MovePlayer;

class CharactersCtrl : public Component {
  BG_COMPONENT(CharactersCtrl)
 public:
  // The character that a fresh install starts with.
  static constexpr const char* kStartingCharacter = "MovedEye";
  static constexpr const char* kTemplatePath = "Prefab/Characters/";

  std::vector<std::string> charactersNames;  // scene value, in spawn order
  std::vector<GameObject> characters;
  GameObject charactersContainer;
  Ref<GameManager> gameManager;
  Ref<Animator> animPlayer;
  Ref<Eye> eye;
  Ref<MovePlayer> movePlayerScript;

  void SetCharacter(const std::string& name);
  GameObject CharacterSelect(const std::string& name) const;
  void DisableCharacters(GameObject obj);
  void Hop();
  Routine AnimationPlay(std::string name);
  void MoveBallReload();
  void EyeDeactive();
  void EyeInCenter();
  void EyeSetUpInitProperties();

  void awake() override;
  void start() override;

  // The name of the character in play, as saved.
  std::string selected() const;

 private:
  Eye* playerEye() const;
};

}  // namespace bg
