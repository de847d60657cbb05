/*
 * Fits an engine with what it needs around it for one run. Physics and the UI raycaster go in for
 * both kinds of run; the headless flag then picks between a plain audio system with a capture
 * handler that declines, and SDL audio with a desktop host.
 */
#include "app/backends.h"

#include "app/host_texts.h"
#include "platform/audio.h"
#include "platform/desktop/desktop.h"
#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/ui_layout.h"

namespace bg {

void installBackends(Engine& engine, const BackendOptions& options) {
  installPhysics(engine);
  // User interface, sound and host: null back ends headless, SDL and drawn cards in a window.
  installUiRaycaster(engine);
  if (options.headless) {
    engine.addSubsystem(std::make_unique<AudioSystem>());
    engine.screen().setCaptureHandler([&engine](const std::string& path) {
      engine.log().infof("screen: no picture to save as {} in a headless run", path);
      return false;
    });
  } else {
    engine.addSubsystem(std::make_unique<AudioSystem>(openSdlAudio(engine.log())));
    DesktopState saved = loadDesktopState(engine.log());
    DesktopHostOptions host;
    // The command line wins, then the saved state, then 1: --host-video 0 over a saved 1 gives 0.
    host.videoSwitch = options.hostVideo.value_or(saved.hostVideo.value_or(1));
    host.ratingSwitch = options.hostRating.value_or(saved.hostRating.value_or(1));
    host.texts = hostTextSource(engine.store());
    engine.host().setHost(std::make_unique<DesktopHost>(host, engine.log(), [&engine] { engine.system().quit(); }));
    engine.system().setUrlOpener(openInBrowser);
  }
}

}  // namespace bg
