/*
 * Supplies the maze's prop colours as a new list per call, and its rolling sound as one clip
 * synthesized on first use and then shared.
 */
#include "content/maze/maze_art.h"

#include <cmath>

namespace bg::maze_art {

std::vector<Color> propColors() {
  return {rgba255(240, 84, 84), rgba255(255, 196, 60), rgba255(90, 170, 255), rgba255(170, 110, 230),
          rgba255(80, 200, 140)};
}

AudioClipPtr rolling() {
  static const AudioClipPtr clip = [] {
    auto c = std::make_shared<AudioClip>();
    c->name = "rolling";
    // One second of low rumble: two slow tones with a soft wobble, looped.
    const int n = AudioClip::kRate;
    c->samples.resize(std::size_t(n));
    // The 3, 55 and 83 Hz waves each complete whole cycles in the second, so the loop's end meets
    // its start without a click.
    for (int i = 0; i < n; ++i) {
      const float t = float(i) / float(AudioClip::kRate);
      const float wobble = 0.6f + 0.4f * std::sin(2.0f * 3.14159265f * 3.0f * t);
      // Peaks stay within 0.08 * 1.0 * 1.5 = 0.12.
      c->samples[std::size_t(i)] =
          0.08f * wobble * (std::sin(2.0f * 3.14159265f * 55.0f * t) + 0.5f * std::sin(2.0f * 3.14159265f * 83.0f * t));
    }
    return c;
  }();
  return clip;
}

}  // namespace bg::maze_art
