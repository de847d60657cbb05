/*
 * Serves the static request once per frame, so several passes before one update give a single
 * sound.
 */
#include "tower/perfect_sounds_manager.h"

#include <algorithm>

#include "tower/player_controller.h"

namespace bg {

// With 5 sounds, combo 3 gives index 2 and combo 4 gives index 4.
int Perfect_Sounds_Manager::soundFor(int combo, int n) {
  if (combo < n - 1) return std::max(combo - 1, 0);
  return n - 1;
}

void Perfect_Sounds_Manager::update() {
  if (!playPerfectSoundTrigger) return;
  PlayPerfectSound(Player_Controller::cheeseCombo);
  playPerfectSoundTrigger = false;
}

void Perfect_Sounds_Manager::PlayPerfectSound(int soundIndex) {
  const int n = int(perfectSounds.size());
  if (n == 0) return;
  if (AudioSource* s = perfectSounds[std::size_t(soundFor(soundIndex, n))].get()) s->play();
}

}  // namespace bg
