#pragma once
// AudioManager: the hop game's six sound effects and the saved sound switch
// "IsSoundOn", applied as the volume of the player's and the camera's sources.
#include "platform/audio.h"
#include "platform/scene_graph.h"

namespace bg {

class GameManager;

class AudioManager : public Component {
  BG_COMPONENT_OPS(AudioManager)
 public:
  static inline Ref<AudioManager> instance;

  AudioClipPtr soundHop, soundGameOver, soundAcornPickup, soundInCircle, soundBounce, soundNewRecord;
  float volumeHop = 1.0f, volumeGameOver = 1.0f, volumeAcornPickup = 1.0f, volumeInCircle = 1.0f,
        volumeBounce = 1.0f, volumeNewRecord = 1.0f;
  Ref<AudioSource> playerAudio;
  Ref<AudioSource> mainCameraAudio;
  Ref<GameManager> gameManager;

  void PlayHop();
  void PlayInCircle();
  void PlayAcornPickup();
  void PlayGameOver();
  void PlayBounce();
  void NewRecord();
  void SoundCtrl();
  void ReloadPlayerAudio();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void setVolume(float v);
  static void play(const Ref<AudioSource>& source, const AudioClipPtr& clip, float scale);
};

}  // namespace bg
