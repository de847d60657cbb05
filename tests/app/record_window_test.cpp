// --record on a real window (an X server needed): a short session of the hop
// game, played through SDL's events on a varying clock (a click, keys held
// over frames, the host's cards closed by a click and by their timer), is
// written down, then replayed headless by the program; the replay makes the
// same scene loads and host calls in the same frames and ends with the same
// saved values.
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "content/content.h"
#include "platform/desktop/desktop_host.h"
#include "platform/engine.h"
#include "platform/ui_layout.h"
#include "platform/world.h"
#include "tests/support/window_test.h"

namespace bg {
namespace {

constexpr int kWidth = 360, kHeight = 640;  // half the reference size: the screen differs from the default

// What the two runs are compared on, one text per event.
std::string callText(int frame, const std::string& method, const std::vector<std::string>& args) {
  std::string out = std::to_string(frame) + " host " + method;
  for (const std::string& a : args) out += " " + a;
  return out;
}
std::string sceneText(int frame, const std::string& name) { return std::to_string(frame) + " scene " + name; }

void push(const SDL_Event& e) {
  SDL_Event copy = e;
  ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

// A click of the left button at a point of the picture (screen pixels, origin bottom left).
void clickDown(glm::vec2 screen, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = int(screen.x);
  e.button.y = kHeight - int(screen.y);
  push(e);
}

void keyEvent(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  push(e);
}

// The centre of a user-interface object on the screen, if it shows.
std::optional<glm::vec2> centreOf(Engine& engine, const char* name) {
  GameObject o = engine.world().find(name);
  UiElement element;
  if (!o || !o.activeInHierarchy() ||
      !findUiElement(engine.world(), {engine.screen().width(), engine.screen().height()}, o, element))
    return std::nullopt;
  const glm::vec4 c = element.toScreen * glm::vec4(element.rect.center(), 0.0f, 1.0f);
  return glm::vec2(c);
}

// The session: a click starts the hops, Space held over frames hops twice, the
// ball falls; the interstitial's close button is clicked once it may be, then
// the end panel's video button, whose video the host's timer finishes.
struct Player {
  enum class Step { Play, Interstitial, Video, Watching, Done };
  Step step = Step::Play;
  int since = 0;  // the frame the step began
  int doneAt = -1;

  void frame(Engine& engine) {
    const int f = engine.frameCount();
    auto* host = dynamic_cast<DesktopHost*>(engine.host().host());
    ASSERT_NE(host, nullptr);
    switch (step) {
      case Step::Play:
        if (f == 5) clickDown({kWidth / 2.0f, kHeight / 2.0f}, true);
        if (f == 8) clickDown({kWidth / 2.0f, kHeight / 2.0f}, false);
        if (f == 25 || f == 55) keyEvent(SDL_SCANCODE_SPACE, true);
        if (f == 29 || f == 56) keyEvent(SDL_SCANCODE_SPACE, false);
        if (host->card() == DesktopHost::Card::Interstitial) {
          step = Step::Interstitial;
          since = f;
        }
        break;
      case Step::Interstitial:
        // The card takes clicks after its delay (1.5 s): well past it.
        if (f == since + 150) {
          for (const OverlayItem& item : host->overlay())
            if (item.action == DesktopHost::kClose) {
              const glm::vec2 at = item.rect.center() * (float(kWidth) / 720.0f);
              clickDown(at, true);
              clickDown(at, false);
            }
        }
        if (f > since + 150 && host->card() == DesktopHost::Card::None) {
          step = Step::Video;
          since = f;
        }
        break;
      case Step::Video:
        if (f == since + 10) {
          auto at = centreOf(engine, "ShopVideoBtn1");
          ASSERT_TRUE(at) << "the end panel's video button shows";
          clickDown(*at, true);
        }
        if (f == since + 12) {
          clickDown(*centreOf(engine, "ShopVideoBtn1"), false);
        }
        if (f > since + 12 && host->card() == DesktopHost::Card::Video) step = Step::Watching;
        break;
      case Step::Watching:
        if (host->card() == DesktopHost::Card::None) {
          step = Step::Done;
          doneAt = f + 20;
        }
        break;
      case Step::Done:
        if (f == doneAt) engine.system().quit();
        break;
    }
  }
};

std::string storeText(const StoreValue& v) {
  if (auto* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
  return "text " + std::get<std::string>(v);
}

using RecordWindow = bg::testing::WindowTest;

TEST_F(RecordWindow, ARecordedHopSessionReplaysHeadlessToTheSameLoadsCallsAndStore) {
  const std::string file = this->file("session.scn");

  std::vector<std::string> played;
  std::map<std::string, std::string> storeAtEnd;
  Player player;
  ProgramHooks hooks;
  hooks.started = [&](Engine& engine) {
    engine.scenes().onLoaded = [&](const std::string& name, int) {
      played.push_back(sceneText(engine.frameCount(), name));
    };
    engine.host().onCall = [&](const HostCall& call) {
      std::vector<std::string> args;
      for (const HostArg& a : call.args) args.push_back(hostArgText(a));
      played.push_back(callText(engine.frameCount(), call.method, args));
    };
  };
  hooks.eachFrame = [&](Engine& engine) {
    player.frame(engine);
    storeAtEnd.clear();
    for (const auto& [key, value] : engine.store().values()) storeAtEnd[key] = storeText(value);
  };
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  const char* args[] = {"ballgames", "--scene", "game3", "--seed", "31", "--store", ":memory:", "--lang", "en",
                        "--size", size.c_str(), "--frames", "3000", "--vary-frames", "--record", file.c_str()};
  ASSERT_EQ(runProgram(int(std::size(args)), args, registerContent, hooks), 0);
  ASSERT_EQ(player.step, Player::Step::Done) << "the scripted session played to its end";

  std::ifstream in(file);
  std::stringstream recorded;
  recorded << in.rdbuf();
  const std::string text = recorded.str();
  for (const char* line : {"host answers=recorded", "store Language text en", "start game3 31", "at 0 screen 360 640",
                           "pointer down 0 180 320", "keydown Space", "keyup Space", "reply GetVideoCallback true"})
    EXPECT_NE(text.find(line), std::string::npos) << "the recording holds \"" << line << "\":\n" << text;
  EXPECT_NE(text.find("times 0.0"), std::string::npos) << "the frame lengths";

  // The replay, with its store dumped at the end.
  { std::ofstream(file, std::ios::app) << "dump store\n"; }
  const std::string command = std::string(BG_PROGRAM) + " --store :memory: --script " + file;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_TRUE(pipe);
  std::vector<std::string> replayed;
  std::map<std::string, std::string> storeReplayed;
  int status = -1;
  char buffer[1 << 16];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) {
    const nlohmann::json j = nlohmann::json::parse(buffer);
    const std::string event = j["event"];
    const int frame = j["frame"];
    if (event == "scene") replayed.push_back(sceneText(frame, j["name"]));
    if (event == "host") {
      std::vector<std::string> callArgs;
      for (const auto& a : j["args"]) callArgs.push_back(a.is_string() ? a.get<std::string>() : a.dump());
      replayed.push_back(callText(frame, j["method"], callArgs));
    }
    if (event == "error" || event == "failed") ADD_FAILURE() << buffer;
    if (event == "dump")
      for (const auto& [key, value] : j["values"].items())
        storeReplayed[key] = value.is_string()            ? "text " + value.get<std::string>()
                             : value.is_number_integer() ? "int " + std::to_string(value.get<int>())
                                                         : "float " + std::to_string(value.get<float>());
    if (event == "end") status = j["status"];
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(replayed, played);
  EXPECT_EQ(storeReplayed, storeAtEnd);
  // The session got where it was meant to: a game over, both cards, the unlock.
  auto called = [&](const std::string& method) {
    return std::any_of(played.begin(), played.end(),
                       [&](const std::string& p) { return p.find(" host " + method) != std::string::npos; });
  };
  EXPECT_TRUE(called("show_Inter_Ad"));
  EXPECT_TRUE(called("show_Inter_Video_Ad 11"));
  EXPECT_EQ(storeAtEnd["IsEarnedStarBall"], "int 1");
}

}  // namespace
}  // namespace bg
