/*
 * Holds the game's arithmetic and display texts, free of engine state. A distance drives both the
 * growth, through ballScale() and then colliderRadius(), and the level flags; the flags and the
 * swallow table then decide what an object's name is worth. At 12 metres the scale is 3.4 and the
 * radius 0.68.
 */
#include "roadball/rules.h"

#include <fmt/format.h>

#include <cmath>

namespace bg::roadball {

bool SizeLevels::reached(int level) const {
  switch (level) {
    case 1: return true;
    case 2: return level2;
    case 3: return level3;
    case 4: return level4;
    case 5: return level5;
    case 6: return level6;
    // Covers the 0 that sizeLevelOf() returns for an unmarked name, so such an object never counts
    // as reached.
    default: return false;
  }
}

void raiseLevels(SizeLevels& levels, float distance) {
  bool* flags[] = {&levels.level2, &levels.level3, &levels.level4, &levels.level5};
  // At exactly 10 metres level2 is set and level3 is not.
  for (int i = 0; i < 4; ++i)
    if (distance > kLevelThresholds[i]) *flags[i] = true;
}

float swallowGain(std::string_view objectName, const SizeLevels& levels) {
  float gain = 0.0f;
  for (const SwallowRow& row : kSwallowTable)
    if (objectName.find(row.namePart) != std::string_view::npos && levels.reached(row.level)) gain += row.gain;
  return gain;
}

int sizeLevelOf(std::string_view objectName) {
  // The first match is the lowest level only because kSwallowTable is in ascending order.
  for (const SwallowRow& row : kSwallowTable)
    if (objectName.find(row.namePart) != std::string_view::npos) return row.level;
  return 0;
}

float ballScale(float distance) { return 1.0f + distance / 5.0f; }

float colliderRadius(float visualScaleX) { return visualScaleX * kColliderPerScale; }

int roundHalfEven(float value) {
  // The default rounding mode of the floating-point unit is to nearest, ties to even.
  return int(std::nearbyint(value));
}

std::string countdownText(float secondsLeft, texts::Language l) {
  return fmt::format("{}{}{}", texts::in(l, texts::kTimeLabel), roundHalfEven(secondsLeft), texts::in(l, texts::kSecondsUnit));
}

std::string distanceText(float metres, texts::Language l) {
  return fmt::format("{:.2f}{}", metres, texts::in(l, texts::kMetresUnit));
}

std::string bestText(int metres, texts::Language l) { return fmt::format("{}{}", metres, texts::in(l, texts::kMetresUnit)); }

}  // namespace bg::roadball
