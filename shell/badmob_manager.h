#pragma once
// BAdMobManager: the road ball game's in-game ad manager, a placeholder (the
// host shows every ad). One instance lives across scene loads; a newcomer
// destroys itself at once. With isDebug it draws a panel of six ad buttons in
// the debug GUI, which do nothing.

#include <string>
#include <string_view>

#include "platform/scene_graph.h"

namespace bg {

class BAdMobManager : public Component {
  BG_COMPONENT_OPS(BAdMobManager)
 public:
  static inline Ref<BAdMobManager> _AdMobInstance;

  // Scene values; the unit names and the banner position are not used.
  std::string bannerAdId;
  std::string interstitialAdId;
  std::string rewardVideoAdId;
  bool isDebug = false;
  bool isOnTop = false;

  void awake() override;
  void onGui() override;
  void onDestroy() override;

  void showBannerAd() {}
  void loadInterstitial() {}
  void showInterstitial() {}
  void loadRewardVideo() {}
  void showRewardVideo() {}
  void hideBannerAd() {}
  void destroyBannerAd() {}
  void onBannerEvent(std::string_view eventName, std::string_view msg) {
    (void)eventName;
    (void)msg;
  }
  void onInterstitialEvent(std::string_view sender, std::string_view args);
  void onInterstitialCloseEvent(std::string_view sender, std::string_view args);
};

}  // namespace bg
