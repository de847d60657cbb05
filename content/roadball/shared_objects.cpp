/*
 * Builds the objects both scenes need, anew on each call. Only the camera is returned, so a scene
 * can adjust it, as the menu does with depthFree.
 */
#include "content/roadball/shared_objects.h"

#include "content/roadball/roadball_look.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/world.h"
#include "roadball/bg_music.h"
#include "shell/badmob_manager.h"
#include "shell/names.h"
#include "shell/service.h"

namespace bg::roadball_scene {

GameObject mainCamera(World& w) {
  GameObject camera = w.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.addComponent<Service>();
  auto& cam = camera.addComponent<Camera>();
  cam.backgroundColor = roadball_look::kSky;
  return camera;
}

void adPlaceholder(World& w) {
  auto& ads = w.create("AdMobManager").addComponent<BAdMobManager>();
  ads.bannerAdId = "roadball_banner";
  ads.interstitialAdId = "roadball_interstitial";
  ads.rewardVideoAdId = "roadball_video";
  ads.isDebug = false;
}

void music(World& w) {
  GameObject o = w.create("BGMusic");
  o.setTag(BGMusic::kTag);
  auto& source = o.addComponent<AudioSource>();
  // Every music object points at the same clip, so a second one does not compute the tune again.
  source.clip = roadball_look::music();
  source.loop = true;
  source.playOnAwake = true;
  source.volume = 0.5f;
  o.addComponent<BGMusic>();
  // Without this the object would go with its scene and the tune would stop at the change.
  w.keepAcrossLoads(o);
}

}  // namespace bg::roadball_scene
