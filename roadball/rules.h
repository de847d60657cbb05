#pragma once
// The road ball game's numbers, as plain functions: the size levels and what
// swallowing an object gives, the ball's growth, the texts of the countdown and
// the distance, and how the best distance is rounded for the store.

#include <string>
#include <string_view>

#include "shell/texts.h"

namespace bg::roadball {

// One row of the swallow table: an object whose name contains `namePart` can be
// swallowed once size level `level` is reached, and adds `gain` metres.
struct SwallowRow {
  std::string_view namePart;
  int level;
  float gain;
};

inline constexpr SwallowRow kSwallowTable[] = {
    {"Level1", 1, 0.5f}, {"Level2", 2, 1.0f}, {"Level3", 3, 1.5f},
    {"Level4", 4, 2.0f}, {"Level5", 5, 3.0f}, {"Level6", 6, 3.5f},
};

// The distance above which the ball reaches levels 2 to 5 (level 1 always holds;
// level 6 is the scene's to give).
inline constexpr float kLevelThresholds[] = {5.0f, 10.0f, 15.0f, 20.0f};

// Size levels reached; the ball raises them and never lowers them.
struct SizeLevels {
  bool level2 = false, level3 = false, level4 = false, level5 = false, level6 = false;
  bool reached(int level) const;
};

// Raises the levels the distance has passed (more than 5, 10, 15, 20 metres).
void raiseLevels(SizeLevels& levels, float distance);

// The metres that touching an object of this name gives at these levels: every
// row whose name part it contains and whose level holds counts, so a name with
// two level marks may count twice. 0 when it cannot be swallowed.
float swallowGain(std::string_view objectName, const SizeLevels& levels);

// The lowest level named in an object's name (0 for none): what the ball needs
// to swallow it.
int sizeLevelOf(std::string_view objectName);

// The scale of the ball's visual at a distance: 1 + distance / 5.
float ballScale(float distance);
// The sphere collider's radius for the visual's x scale.
inline constexpr float kColliderPerScale = 0.2f;
float colliderRadius(float visualScaleX);

// Rounds to the nearest int, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(float value);

// "时间：" + seconds left rounded + "s" ("Time: 60s" in English).
std::string countdownText(float secondsLeft, texts::Language language = texts::Language::Chinese);
// The distance with two decimals + "米" ("6.50 m").
std::string distanceText(float metres, texts::Language language = texts::Language::Chinese);
// The best distance as the time-up screen shows it: whole metres + "米" ("12 m").
std::string bestText(int metres, texts::Language language = texts::Language::Chinese);

}  // namespace bg::roadball
