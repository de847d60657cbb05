/*
 * Keeps one manager alive through a static handle: awake() claims it or removes the newcomer, and
 * onDestroy() gives it up. The ad operations are registered by name but empty, and the debug panel
 * discards the results of its buttons.
 */
#include "shell/badmob_manager.h"

#include <array>

#include "platform/engine.h"

namespace bg {

const OperationTable& BAdMobManager::ops() {
  static const OperationTable table{
      op<&BAdMobManager::showBannerAd>("showBannerAd"),
      op<&BAdMobManager::loadInterstitial>("loadInterstitial"),
      op<&BAdMobManager::showInterstitial>("showInterstitial"),
      op<&BAdMobManager::loadRewardVideo>("loadRewardVideo"),
      op<&BAdMobManager::showRewardVideo>("showRewardVideo"),
      op<&BAdMobManager::hideBannerAd>("hideBannerAd"),
      op<&BAdMobManager::destroyBannerAd>("destroyBannerAd"),
  };
  return table;
}

void BAdMobManager::awake() {
  if (BAdMobManager* live = _AdMobInstance.get(); live && live != this) {
    world().destroyNow(gameObject());
    // Must return here: going on would mark the destroyed newcomer to be kept across loads and put
    // it in the handle in place of the live instance.
    return;
  }
  world().keepAcrossLoads(gameObject());
  _AdMobInstance = Ref<BAdMobManager>(this);
}

void BAdMobManager::onDestroy() {
  // The handle must not outlive the world it points into.
  if (_AdMobInstance.get() == this) _AdMobInstance = {};
}

void BAdMobManager::onGui() {
  if (!isDebug) return;
  struct PanelButton {
    GuiRect rect;
    std::string_view label;
  };
  static constexpr std::array<PanelButton, 6> kPanel{{
      {{20, 0, 100, 60}, "Load Full"},
      {{20, 80, 100, 60}, "Load Video"},
      {{20, 160, 100, 60}, "Show Banner"},
      {{200, 0, 100, 60}, "Show Full"},
      {{200, 80, 100, 60}, "Show Video"},
      {{200, 160, 100, 60}, "Hide Banner"},
  }};
  // Pressing them does nothing: the host shows every ad.
  for (const PanelButton& b : kPanel) (void)engine().debugGui().button(b.rect, b.label);
}

void BAdMobManager::onInterstitialEvent(std::string_view, std::string_view) {
  engine().log().info("OnAdLoaded event received.");
}

void BAdMobManager::onInterstitialCloseEvent(std::string_view, std::string_view) {
  engine().log().info("OnAdLoaded event received.");
}

}  // namespace bg
