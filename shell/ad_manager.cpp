/*
 * Wraps the shared gameoverCounter back to 0 when it equals the interval; the ad operations are
 * registered by name but empty.
 */
#include "shell/ad_manager.h"

namespace bg {

const OperationTable& AdManager::ops() {
  static const OperationTable table{
      op<&AdManager::LoadInterstitial>("LoadInterstitial"),
      op<&AdManager::ShowInterstitial>("ShowInterstitial"),
      op<&AdManager::ShowBanner>("ShowBanner"),
      op<&AdManager::HideBanner>("HideBanner"),
  };
  return table;
}

void AdManager::start() {
  // At 0, update() would match only a count of 0, and the count would grow without wrapping.
  if (showInterstitialEveryXGameover == 0) showInterstitialEveryXGameover = 1;
}

void AdManager::update() {
  if (gameoverCounter == showInterstitialEveryXGameover) gameoverCounter = 0;
}

}  // namespace bg
