/*
 * Spawns the character copies on waking, then activates the saved one and publishes it as the game
 * manager's Player, which the other hop components read. SetCharacter is the single place here
 * that switches characters: it saves the name, hides the rest and may narrow Player down to a
 * child object. The remaining methods are event handlers that act on whatever Player is at that
 * moment, so awake must have chosen one before they have any effect.
 */
#include "hop/characters_ctrl.h"

#include "hop/eye.h"
#include "hop/game_manager.h"
#include "hop/move_player.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "shell/prefs_extend.h"

namespace bg {

namespace {

// A plain substring test, so a name matches when it is only part of a longer one, and an empty
// piece matches every text.
bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// A loaded template: its path and name, or the copy that stands in its place.
struct Loaded {
  std::string path;
  std::string name;
  GameObject copy;
};

}  // namespace

std::string CharactersCtrl::selected() const {
  return engine().store().getString(gameManager ? gameManager->strSelectedCharacter : "SelectedCharacter");
}

Eye* CharactersCtrl::playerEye() const {
  return gameManager && gameManager->Player ? gameManager->Player.getComponent<Eye>() : nullptr;
}

void CharactersCtrl::awake() {
  gameManager = GameManager::instance;
  if (!gameManager) return;
  const std::string pathPrefix = kTemplatePath;
  std::vector<Loaded> loaded;
  for (const std::string& path : engine().templates().list(pathPrefix))
    loaded.push_back({path, path.substr(path.find_last_of('/') + 1), {}});

  // One unit left of the camera: a camera at x = 3 gives 2, and without a camera the copies stand
  // at -1.
  const float x = gameManager->mainCamera ? gameManager->mainCamera.position().x - 1.0f : -1.0f;
  const glm::vec3 at{x, 1.0f, -0.43f};
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  characters.clear();
  for (const std::string& wanted : charactersNames) {
    for (Loaded& l : loaded) {
      if (!contains(l.name, wanted)) continue;
      // The first match spawns from the template; when another wanted name matches the same
      // template, the earlier copy is cloned instead.
      GameObject copy = l.copy ? instantiate(l.copy, at, none)
                               : engine().templates().spawn(world(), l.path, at, none);
      if (!copy) continue;
      if (charactersContainer) copy.setParent(charactersContainer, true);
      // CharacterSelect searches by object name, so each copy has to carry its template's name.
      copy.setName(l.name);
      characters.push_back(copy);
      l.copy = copy;
    }
  }

  SettingsStore& store = engine().store();
  const std::string& key = gameManager->strSelectedCharacter;
  // Nothing saved yet: the starting character is stored as both chosen and earned, so the lookup
  // below has a name to work with.
  if (store.getString(key).empty()) {
    store.setString(key, kStartingCharacter);
    PrefsExtend::SetBool(store, gameManager->strIsEarned + kStartingCharacter, true);
  }
  // A saved name that no character carries (a character since removed) would
  // leave the game without a player: the starting character plays instead.
  std::string name = store.getString(key);
  if (!CharacterSelect(name)) name = kStartingCharacter;
  SetCharacter(name);
}

void CharactersCtrl::start() {
  if (!gameManager || !gameManager->Player) return;
  animPlayer = gameManager->Player.getComponent<Animator>();
  if (selected() == kStartingCharacter) eye = playerEye();
}

GameObject CharactersCtrl::CharacterSelect(const std::string& name) const {
  for (const GameObject& c : characters)
    if (c && contains(c.name(), name)) return c;
  return {};
}

void CharactersCtrl::SetCharacter(const std::string& name) {
  if (!gameManager) return;
  // No match leaves Player empty; then nothing is saved and the next call deactivates every
  // character.
  gameManager->Player = CharacterSelect(name);
  if (gameManager->Player) {
    SettingsStore& store = engine().store();
    store.setString(gameManager->strSelectedCharacter, name);
    PrefsExtend::SetBool(store, gameManager->strIsEarned + name, true);
  }
  // Must come before Player is narrowed to the body: the list holds root objects, and comparing
  // them with a child would switch them all off.
  DisableCharacters(gameManager->Player);
  GameObject player = gameManager->Player;
  if (player && contains(player.name(), "MovedEye")) {
    GameObject body;
    for (GameObject c : player.children())
      if (c.name() == "Body") body = c;
    if (body) {
      gameManager->Player = body;
      if (auto* e = body.getComponent<Eye>()) e->setEnabled(true);
    }
  }
}

void CharactersCtrl::DisableCharacters(GameObject obj) {
  for (GameObject& c : characters)
    if (c) c.setActive(c == obj);
}

void CharactersCtrl::Hop() {
  if (!gameManager || !gameManager->Player) return;
  if (contains(selected(), "MovedEye"))
    if (Eye* e = playerEye()) e->BlinkThenRotate();
  if (auto* a = gameManager->Player.getComponent<Animator>()) {
    animPlayer = a;
    startCoroutine(AnimationPlay("IsHop"));
  }
}

// The name is taken by value because the coroutine resumes a frame after the caller's argument is
// gone. The bool stays true for that one frame, and the animator is checked again since it may
// have vanished meanwhile.
Routine CharactersCtrl::AnimationPlay(std::string name) {
  if (animPlayer) animPlayer->setBool(name, true);
  co_await nextFrame();
  if (animPlayer) animPlayer->setBool(name, false);
}

void CharactersCtrl::MoveBallReload() {
  if (!gameManager || !gameManager->Player) return;
  // Drops an eye cached from an earlier player before the ball is set up again.
  if (selected() == kStartingCharacter) eye = playerEye();
  movePlayerScript = gameManager->Player.getComponent<MovePlayer>();
  if (movePlayerScript) movePlayerScript->SetUpInitProperties();
  gameManager->IsGameOver = false;
}

// Like the two methods below, looks the eye up on first need and does nothing for a player without
// one.
void CharactersCtrl::EyeDeactive() {
  if (!eye) eye = playerEye();
  if (eye) eye->DeActive();
}

void CharactersCtrl::EyeInCenter() {
  if (!eye) eye = playerEye();
  if (eye) eye->EyeInCenter();
}

void CharactersCtrl::EyeSetUpInitProperties() {
  if (!eye) eye = playerEye();
  if (eye) eye->SetUpInitProperties();
}

}  // namespace bg
