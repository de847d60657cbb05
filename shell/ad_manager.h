#pragma once
// AdManager: the tower game's in-game ad manager, a placeholder (the host shows
// every ad). It only keeps the count of game overs in step with its interval.

#include <string>

#include "platform/scene_graph.h"

namespace bg {

class AdManager : public Component {
  BG_COMPONENT_OPS(AdManager)
 public:
  // Scene values; the unit names are not used.
  std::string BannerId;
  std::string InterstitialId;
  int showInterstitialEveryXGameover = 0;  // 0 reads as 1
  // Game overs counted; the tower game adds 1 at each game over.
  static inline int gameoverCounter = 0;

  void start() override;
  // The count starts again in the frame after it reaches the interval.
  void update() override;

  void LoadInterstitial() {}
  void ShowInterstitial() {}
  void ShowBanner() {}
  void HideBanner() {}
};

}  // namespace bg
