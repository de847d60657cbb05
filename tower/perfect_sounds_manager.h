#pragma once
// Perfect_Sounds_Manager: the combo sound. Each disc the ball falls past asks
// for it; the next frame plays one sound of a rising list, chosen by the combo.

#include <vector>

#include "platform/audio.h"
#include "platform/scene_graph.h"

namespace bg {

class Perfect_Sounds_Manager : public Component {
  BG_COMPONENT(Perfect_Sounds_Manager)
 public:
  // Request of the discs: play the combo sound (served next frame).
  static inline bool playPerfectSoundTrigger = false;

  std::vector<Ref<AudioSource>> perfectSounds;  // n >= 1, rising

  void update() override;

  // Combo i < n - 1 plays sound i - 1, any higher combo the last sound. A combo
  // already back at 0 or below (a landing between the pass and this frame)
  // plays the first sound: the pass was made and is heard.
  void PlayPerfectSound(int soundIndex);
  // Which sound PlayPerfectSound(combo) plays among n.
  static int soundFor(int combo, int n);
};

}  // namespace bg
