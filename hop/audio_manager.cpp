/*
 * Plays the game's sounds as one-shots through two sources, the player's and the main camera's.
 * Sound is switched by setting both volumes to 0 or 1 from the stored flag "IsSoundOn", which
 * start applies and SoundCtrl flips. A play call with its source or clip missing does nothing.
 */
#include "hop/audio_manager.h"

#include "hop/game_manager.h"
#include "platform/engine.h"
#include "shell/prefs_extend.h"

namespace bg {

const OperationTable& AudioManager::ops() {
  static const OperationTable table{op<&AudioManager::SoundCtrl>("SoundCtrl")};
  return table;
}

void AudioManager::awake() {
  if (!instance) instance = this;
}

void AudioManager::onDestroy() {
  // Only the holder clears the shared instance, so destroying a second manager leaves the first in
  // place.
  if (instance.get() == this) instance = Ref<AudioManager>();
}

void AudioManager::start() {
  gameManager = GameManager::instance;
  ReloadPlayerAudio();
  if (gameManager && gameManager->mainCamera) mainCameraAudio = gameManager->mainCamera.getComponent<AudioSource>();
  // Comes after both sources are looked up, since setVolume skips a source that is null.
  setVolume(PrefsExtend::GetBool(engine().store(), "IsSoundOn") ? 1.0f : 0.0f);
}

void AudioManager::ReloadPlayerAudio() {
  GameManager* gm = GameManager::instance.get();
  playerAudio = gm && gm->Player ? gm->Player.getComponent<AudioSource>() : nullptr;
}

void AudioManager::setVolume(float v) {
  if (playerAudio) playerAudio->volume = v;
  if (mainCameraAudio) mainCameraAudio->volume = v;
}

void AudioManager::play(const Ref<AudioSource>& source, const AudioClipPtr& clip, float scale) {
  if (source && clip) source->playOneShot(clip, scale);
}

void AudioManager::PlayHop() { play(playerAudio, soundHop, volumeHop); }
void AudioManager::PlayInCircle() { play(playerAudio, soundInCircle, volumeInCircle); }
void AudioManager::PlayAcornPickup() { play(playerAudio, soundAcornPickup, volumeAcornPickup); }
void AudioManager::PlayGameOver() { play(playerAudio, soundGameOver, volumeGameOver); }
void AudioManager::PlayBounce() { play(mainCameraAudio, soundBounce, volumeBounce); }
void AudioManager::NewRecord() { play(playerAudio, soundNewRecord, volumeNewRecord); }

void AudioManager::SoundCtrl() {
  SettingsStore& store = engine().store();
  const bool on = PrefsExtend::GetBool(store, "IsSoundOn");
  PrefsExtend::SetBool(store, "IsSoundOn", !on);
  // Here on is the value before the flip: if it was true, false is now stored and the volume drops
  // to 0.
  setVolume(on ? 0.0f : 1.0f);
}

}  // namespace bg
