#pragma once
// SDL2 audio output for the mixer: the main thread queues each frame's share
// of mixed samples, so no callback thread touches the game.

#include <memory>

#include "platform/audio.h"

namespace bg {

class Log;

// Opens the default output; null (with a log line) when there is none.
std::unique_ptr<AudioDevice> openSdlAudio(const Log& log);

}  // namespace bg
