/*
 * Keeps the screen in step with the settings store. The handlers write a value or load a scene,
 * and update reads the values back each frame and applies them, so a switch needs no call into the
 * drawing side. "lamp" and "sound" are flags: any value but 0 counts as set.
 */
#include "splash/ui.h"

#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "shell/button_rule.h"
#include "shell/global_value.h"
#include "shell/names.h"
#include "splash/game_manager.h"

namespace bg {

// The static local is built on the first call, and the reference stays valid afterwards.
const OperationTable& UI::ops() {
  static const OperationTable table{
      op<&UI::retry>("retry"),
      op<&UI::lamp>("lamp"),
      op<&UI::turnback>("turnback"),
      op<&UI::soundSwitch>("soundSwitch"),
  };
  return table;
}

namespace {

void setSprite(GameObject o, const Sprite& sprite) {
  if (auto* image = o ? o.getComponent<Image>() : nullptr) image->sprite = sprite;
}

void setColor(const MaterialPtr& m, Color c) {
  if (m) m->setColor(c);
}

void setColor(const Ref<Text>& t, Color c) {
  if (Text* text = t.get()) text->color = c;
}

}  // namespace

void UI::start() {
  if (backgame) backgame.setActive(true);
  GameObject camera = find(names::kMainCamera);
  service = camera ? camera.getComponent<Service>() : nullptr;
  camera_ = camera ? camera.getComponent<Camera>() : nullptr;
  // The desktop has no game-services sign-in to ask; there is nothing to wait for.
  applyButtonRule(*this, RewardButtons{VideoBtn, CommentBtn, 1, 1});
  // Filled once per start; later changes to these two values are not followed here.
  const SettingsStore& store = engine().store();
  if (Text* t = bestText.get()) t->text = std::to_string(store.getInt("highScore"));
  if (Text* t = coinsText.get()) t->text = std::to_string(store.getInt("totalCoins"));
}

// Dark mode gives a black background with white texts and ball materials, light mode the reverse.
// It runs every frame, so a colour set elsewhere on these objects lasts only until the next call.
void UI::applyColourMode(bool dark) {
  const Color back = dark ? kDarkBackground : kLightBackground;
  const Color fore = dark ? kLightBackground : kDarkBackground;
  if (Camera* c = camera_.get()) c->backgroundColor = back;
  for (const MaterialPtr& m : {gameObjeMate, trailMate, gameObjeTextureMate}) setColor(m, fore);
  setColor(shopMeta, back);
  for (const Ref<Text>& t : {splashText, gameOverText, score}) setColor(t, fore);
  setSprite(lampObjes, lampSprite[dark ? 1 : 0]);
  // The turnback pictures are stored in the opposite order to the lamp's, so dark takes index 0
  // here.
  setSprite(turnbackObjes, turnbackSprite[dark ? 0 : 1]);
  setSprite(gamebackObjes, turnbackSprite[dark ? 0 : 1]);
  // Only the colour is replaced; each panel keeps its own alpha.
  for (const Ref<Image>& b : backdrops)
    if (Image* image = b.get()) image->color = Color(glm::vec3(back), image->color.w);
}

void UI::update() {
  SettingsStore& store = engine().store();
  applyColourMode(store.getInt("lamp") != 0);
  const bool muted = store.getInt("sound") != 0;
  if (auto* source = gameObject().getComponent<AudioSource>()) source->mute = muted;
  setSprite(soundObjes, soundSprite[muted ? 1 : 0]);
  // Tests for equality, which suffices while retry adds one at a time: the fifth retry makes 4
  // into 5, and the next update sets it to 0.
  if (store.getInt("ads") == gameManager::adShow) {
    store.setInt("ads", 0);
    store.save();
  }
}

// The count is stored before the scene is loaded, so the reloaded scene's update finds the new
// value.
void UI::retry() {
  SettingsStore& store = engine().store();
  store.setInt("ads", store.getInt("ads") + 1);
  store.save();
  engine().scenes().load(names::kSplashScene);
}

void UI::lamp() {
  SettingsStore& store = engine().store();
  store.setInt("lamp", store.getInt("lamp") == 0 ? 1 : 0);
  store.save();
  engine().scenes().load(names::kSplashScene);
}

void UI::turnback() { engine().scenes().load(names::kHubScene); }

void UI::soundSwitch() {
  SettingsStore& store = engine().store();
  store.setInt("sound", store.getInt("sound") == 0 ? 1 : 0);
  store.save();
}

}  // namespace bg
