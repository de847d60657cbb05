#include "maze/qsoundplay.h"

namespace bg {

void Qsoundplay::awake() { instance = this; }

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
