#pragma once
// Sound: clips synthesised in code, audio sources that play them, and the
// mixer behind them. The window's back end sends the mix to SDL audio; headless
// the mixer only keeps time, so which sounds play is the same either way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_graph.h"

namespace bg {

struct AudioClip {
  static constexpr int kRate = 44100;
  std::string name;
  std::vector<float> samples;  // mono, -1..1, at kRate
  float length() const { return float(samples.size()) / float(kRate); }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The games' sounds, made on first use and shared.
namespace sounds {
AudioClipPtr hop();
AudioClipPtr bounce();
AudioClipPtr pop();
AudioClipPtr coin();
AudioClipPtr click();
AudioClipPtr fanfare();
AudioClipPtr fail();
AudioClipPtr whoosh();
}  // namespace sounds

class AudioSource : public Component {
  BG_COMPONENT(AudioSource)
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;

  // Plays `clip` from its start (replacing what this source plays).
  void play();
  void stop();
  // Plays a clip on top of whatever plays, at volume × scale.
  void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override { stop(); }
};

// Voices of the sources, mixed in the main thread.
class AudioMixer {
 public:
  void play(AudioSource& source, AudioClipPtr clip, bool loop, bool oneShot, float scale);
  void stop(const AudioSource& source, bool oneShotsToo);
  bool isPlaying(const AudioSource& source) const;
  // Adds `frames` samples of the mix into `out` (mono) and moves the voices on.
  void mix(float* out, int frames, bool muted);
  // Moves the voices on without producing sound.
  void advance(int frames) { mix(nullptr, frames, true); }
  int voiceCount() const { return int(voices_.size()); }

 private:
  struct Voice {
    Ref<AudioSource> source;
    AudioClipPtr clip;
    std::size_t position = 0;
    bool loop = false;
    bool oneShot = false;
    float scale = 1.0f;
  };
  std::vector<Voice> voices_;
};

// Where the mix goes: SDL audio in a window, nowhere headless.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Called once a frame with the real seconds of the frame.
  virtual void pump(AudioMixer& mixer, double seconds, bool muted) = 0;
};

class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr) : device_(std::move(device)) {}
  AudioMixer& mixer() { return mixer_; }
  // The global mute of the whole game (the M key), and the pause of focus loss.
  bool muted() const { return muted_; }
  void setMuted(bool muted) { muted_ = muted; }
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  void endFrame(Engine& engine) override;
  void sceneLoaded(Engine&) override {}

 private:
  AudioMixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  bool muted_ = false;
  bool paused_ = false;
};

}  // namespace bg
