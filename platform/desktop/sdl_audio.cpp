/*
 * Opens an SDL output device without a callback and feeds it from pump(), which mixes enough
 * samples to hold the queue near its target. The device and the audio subsystem are closed
 * together, by the destructor or on a failed open.
 */
#include "platform/desktop/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/log.h"

namespace bg {

namespace {

class SdlAudio final : public AudioDevice {
 public:
  explicit SdlAudio(SDL_AudioDeviceID id) : id_(id) { SDL_PauseAudioDevice(id_, 0); }
  ~SdlAudio() override {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL as a whole is shut down only when no other subsystem is still running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  void pump(AudioMixer& mixer, double seconds, bool muted) override {
    // Keep about 60 ms queued: enough for a slow frame, short enough to feel instant.
    constexpr int kTarget = AudioClip::kRate * 60 / 1000;
    int queued = int(SDL_GetQueuedAudioSize(id_) / sizeof(float));
    // Takes the larger of the frame's share and the shortfall: with a target of 2880 and 2000
    // queued, at least 880 samples.
    int want = std::max(int(seconds * AudioClip::kRate), kTarget - queued);
    if (queued > 3 * kTarget) want = int(seconds * AudioClip::kRate) / 2;  // catch up after a stall
    if (want <= 0) return;
    buffer_.assign(std::size_t(want), 0.0f);
    mixer.mix(buffer_.data(), want, muted);
    for (float& s : buffer_) s = std::clamp(s, -1.0f, 1.0f);
    SDL_QueueAudio(id_, buffer_.data(), Uint32(buffer_.size() * sizeof(float)));
  }

 private:
  SDL_AudioDeviceID id_;
  std::vector<float> buffer_;
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudio(const Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warningf("audio: no sound ({})", SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  // Allowing no changes makes SDL convert, so pump() can count on mono floats.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    log.warningf("audio: no output device ({})", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlAudio>(id);
}

}  // namespace bg
