#pragma once
// The hop game's six sound effects, synthesised on first use and shared.
#include "platform/audio.h"

namespace bg::hop_sounds {

AudioClipPtr hop();        // a short rising blip
AudioClipPtr inCircle();   // a bright two-note chime
AudioClipPtr acorn();      // two quick high pings
AudioClipPtr bounce();     // a soft low knock on the circle's rim
AudioClipPtr gameOver();   // a falling buzz
AudioClipPtr newRecord();  // a rising four-note arpeggio

}  // namespace bg::hop_sounds
