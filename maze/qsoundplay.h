#pragma once
// Qsoundplay: a level's sound player, with the fail and win sounds. The win
// sound starts once per level visit however often it is asked for; the fail
// sound starts again on each request.

#include "platform/audio.h"
#include "platform/scene_graph.h"

namespace bg {

class Qsoundplay : public Component {
  BG_COMPONENT(Qsoundplay)
 public:
  static inline Ref<Qsoundplay> instance;

  AudioClipPtr failed;
  AudioClipPtr victory;
  Ref<AudioSource> audioSource;
  bool onsound = true;

  void awake() override;
  void onDestroy() override;
  void start() override;

  void playGameOversound();
  void play();
  void playGamePastsound();
};

}  // namespace bg
