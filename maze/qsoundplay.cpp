#include "maze/qsoundplay.h"

namespace bg {

void Qsoundplay::awake() { instance = this; }

// The handle must not outlive the object (nor the world it points into).
void Qsoundplay::onDestroy() {
  if (instance.get() == this) instance = {};
}

void Qsoundplay::start() { audioSource = gameObject().getComponent<AudioSource>(); }

void Qsoundplay::playGameOversound() {
  if (!audioSource) return;
  audioSource->clip = failed;
  audioSource->play();
}

void Qsoundplay::play() {
  if (!onsound) return;
  if (audioSource) audioSource->play();
  onsound = false;
}

void Qsoundplay::playGamePastsound() {
  if (audioSource) audioSource->clip = victory;
  play();
}

}  // namespace bg
