// "AdPlaceholderTest": the two ad placeholders with their scene values, for
// tests and for looking at the debug panel. The tower and road ball scenes
// place the same components.
#include "content/hub/hub_content.h"
#include "platform/engine.h"
#include "shell/ad_manager.h"
#include "shell/badmob_manager.h"
#include "shell/names.h"
#include "shell/service.h"

namespace bg {

void buildAdPlaceholderTest(World& w) {
  w.create(names::kMainCamera).addComponent<Service>();
  auto& ads = w.create("AdManager").addComponent<AdManager>();
  ads.BannerId = "banner";
  ads.InterstitialId = "interstitial";
  ads.showInterstitialEveryXGameover = 3;
  auto& admob = w.create("BAdMobManager").addComponent<BAdMobManager>();
  admob.bannerAdId = "banner";
  admob.interstitialAdId = "interstitial";
  admob.rewardVideoAdId = "reward";
  admob.isDebug = true;
}

}  // namespace bg
