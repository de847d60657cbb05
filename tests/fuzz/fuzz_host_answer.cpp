// libFuzzer target: the host's answers, end to end. The first byte picks the
// bridge operation the host names, the rest is its text; the answer goes
// through the host channel into a scene's bridge on the next frame, as a real
// host's does. Whatever the text, the bridge takes it or logs a short line
// and changes nothing; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/world.h"
#include "shell/service.h"

namespace {

constexpr std::string_view kOperations[] = {
    "GetVideoCallback",          "GetCmCallback",      "GetValueOfVideoCallback", "GetValueOfCommentCallback",
    "GetPercentCallback",        "GetShowAdsLevel",    "GameExit",                "CallVideo",
    "CallComment",               "NoSuchOperation",
};

bg::Engine& engine() {
  static std::unique_ptr<bg::Engine> e = [] {
    auto made = std::make_unique<bg::Engine>();
    made->log().setSink([](bg::LogLevel, std::string_view text) {
      // A rejected answer is logged as a short line, never copied whole.
      if (text.size() > 400) std::abort();
    });
    made->scenes().add("Mainmenu", 0, [](bg::World& w) { w.create("Main Camera").addComponent<bg::Service>(); });
    made->loadScene("Mainmenu");
    return made;
  }();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  bg::Engine& e = engine();
  const std::string_view operation = kOperations[data[0] % std::size(kOperations)];
  e.host().answer(std::string(operation), std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  e.frame();
  // Keep one run's state from growing without end (a pending order stays as
  // the answers left it; that is part of what is fuzzed).
  if (e.frameCount() % 1000 == 0) e.store().deleteAll();
  return 0;
}
