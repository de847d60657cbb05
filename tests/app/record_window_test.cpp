// --record on a real window (an X server needed): sessions played through
// SDL's events on a varying clock are written down, then replayed headless by
// the program; the replay makes the same scene loads and host calls in the
// same frames and ends with the same saved values, texts and places. The hop
// game: a click, Space held over frames, the host's cards closed by a click and
// by their timer. The road ball: a controller's stick, then a finger's drag.
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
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
#include "platform/ui.h"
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

std::string positionText(glm::vec3 p) {
  return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
}

// What a run is compared on: its scene loads and host calls with their
// frames, and at its end the saved values and some objects' texts and places.
struct Outcome {
  std::vector<std::string> events;
  std::map<std::string, std::string> store;
  std::map<std::string, std::string> objects;
  std::string recording;
};

// Plays a session in a window through `player`, recording it to `file`.
Outcome playRecorded(std::vector<std::string> args, const std::string& file,
                     const std::function<void(Engine&)>& player, const std::vector<std::string>& watched) {
  Outcome out;
  ProgramHooks hooks;
  hooks.started = [&](Engine& engine) {
    engine.scenes().onLoaded = [&](const std::string& name, int) {
      out.events.push_back(sceneText(engine.frameCount(), name));
    };
    engine.host().onCall = [&](const HostCall& call) {
      std::vector<std::string> callArgs;
      for (const HostArg& a : call.args) callArgs.push_back(hostArgText(a));
      out.events.push_back(callText(engine.frameCount(), call.method, callArgs));
    };
  };
  hooks.eachFrame = [&](Engine& engine) {
    player(engine);
    out.store.clear();
    for (const auto& [key, value] : engine.store().values()) out.store[key] = storeText(value);
    for (const std::string& name : watched) {
      // Inactive ones too, as the runner's dump finds them.
      const std::vector<GameObject> found = engine.world().findAllByName(name, true);
      GameObject o = found.size() == 1 ? found[0] : GameObject();
      auto* text = o ? o.getComponent<Text>() : nullptr;
      out.objects[name] = !o ? "<none>" : text ? text->text : positionText(o.position());
    }
  };
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  args.insert(args.begin(), "ballgames");
  for (const std::string& a : {std::string("--store"), std::string(":memory:"), std::string("--size"), size,
                               std::string("--frames"), std::string("5000"), std::string("--vary-frames"),
                               std::string("--record"), file})
    args.push_back(a);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  EXPECT_EQ(runProgram(int(argv.size()), argv.data(), registerContent, hooks), 0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  out.recording = text.str();
  return out;
}

// Replays `file` headless with the program, dumping the same things at its end.
Outcome replay(const std::string& file, const std::vector<std::string>& watched) {
  {
    std::ofstream script(file, std::ios::app);
    for (const std::string& name : watched) script << "dump object " << name << "\n";
    script << "dump store\n";
  }
  Outcome out;
  const std::string command = std::string(BG_PROGRAM) + " --store :memory: --script " + file;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  EXPECT_TRUE(pipe);
  if (!pipe) return out;
  int status = -1;
  char buffer[1 << 16];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) {
    const nlohmann::json j = nlohmann::json::parse(buffer);
    const std::string event = j["event"];
    const int frame = j["frame"];
    if (event == "scene") out.events.push_back(sceneText(frame, j["name"]));
    if (event == "host") {
      std::vector<std::string> callArgs;
      for (const auto& a : j["args"]) callArgs.push_back(a.is_string() ? a.get<std::string>() : a.dump());
      out.events.push_back(callText(frame, j["method"], callArgs));
    }
    if (event == "error" || event == "failed") ADD_FAILURE() << buffer;
    if (event == "dump" && j["what"] == "store") {
      for (const auto& [key, value] : j["values"].items())
        out.store[key] = value.is_string()            ? "text " + value.get<std::string>()
                         : value.is_number_integer() ? "int " + std::to_string(value.get<int>())
                                                     : "float " + std::to_string(value.get<float>());
    }
    if (event == "dump" && j["what"] == "object") {
      const auto& o = j["object"];
      const auto& p = o["position"];
      out.objects[j["path"]] = o.contains("text") ? o["text"].get<std::string>()
                                                  : positionText({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    if (event == "end") status = j["status"];
  }
  EXPECT_EQ(status, 0);
  return out;
}

void expectSameOutcome(const Outcome& played, const Outcome& replayed) {
  EXPECT_EQ(replayed.events, played.events);
  EXPECT_EQ(replayed.store, played.store);
  EXPECT_EQ(replayed.objects, played.objects);
}

bool called(const Outcome& o, const std::string& call) {
  return std::any_of(o.events.begin(), o.events.end(),
                     [&](const std::string& e) { return e.find(" host " + call) != std::string::npos; });
}

using RecordWindow = bg::testing::WindowTest;

TEST_F(RecordWindow, AHopSessionWithClicksKeysAndCardsReplaysToTheSameLoadsCallsAndStore) {
  const std::string file = this->file("hop.scn");
  Player player;
  const std::vector<std::string> watched = {"score"};
  const Outcome played = playRecorded({"--scene", "game3", "--seed", "31", "--lang", "en"}, file,
                                      [&](Engine& e) { player.frame(e); }, watched);
  ASSERT_EQ(player.step, Player::Step::Done) << "the scripted session played to its end";
  for (const char* line : {"host answers=recorded", "store Language text en", "start game3 31", "at 0 screen 360 640",
                           "pointer down 0 180 320", "keydown Space", "keyup Space", "reply GetVideoCallback true"})
    EXPECT_NE(played.recording.find(line), std::string::npos)
        << "the recording holds \"" << line << "\":\n" << played.recording;
  EXPECT_NE(played.recording.find("times 0.0"), std::string::npos) << "the frame lengths";

  expectSameOutcome(played, replay(file, watched));
  // The session got where it was meant to: a game over, both cards, the unlock.
  EXPECT_TRUE(called(played, "show_Inter_Ad"));
  EXPECT_TRUE(called(played, "show_Inter_Video_Ad 11"));
  EXPECT_EQ(played.store.at("IsEarnedStarBall"), "int 1");
}

// A controller's stick moved now and then.
void stickEvent(SDL_GameControllerAxis axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = Sint16(value * 32767.0f);
  push(e);
}

// A finger on the screen, in screen pixels (origin bottom left).
void fingerEvent(Uint32 type, glm::vec2 screen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 7;
  e.tfinger.x = screen.x / float(kWidth);
  e.tfinger.y = 1.0f - screen.y / float(kHeight);
  push(e);
}

// The road ball on the stick, then a finger's drag: the town's physics on a
// varying clock, replayed to the same ball, distance and score.
TEST_F(RecordWindow, ARoadBallSessionOnTheStickAndAFingerReplaysToTheSamePlaceAndDistance) {
  const std::string file = this->file("roadball.scn");
  const std::vector<std::string> watched = {"Ball", "DistanceTravel", "CurrentScore", "TimeRemaining"};
  int started = -1;
  bool pressed = false;
  auto player = [&](Engine& e) {
    const int f = e.frameCount();
    if (f == 3) clickDown(*centreOf(e, "PlayButton"), true);
    if (f == 5) clickDown(*centreOf(e, "PlayButton"), false);
    if (f == 60) started = f;
    if (started < 0) return;
    const int t = f - started;
    if (t == 10) stickEvent(SDL_CONTROLLER_AXIS_LEFTX, 0.8f);
    if (t == 40) stickEvent(SDL_CONTROLLER_AXIS_LEFTY, -0.6f);
    if (t == 90) stickEvent(SDL_CONTROLLER_AXIS_LEFTX, -0.3f);
    if (t == 140) {
      stickEvent(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
      stickEvent(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    }
    if (t == 150) {
      fingerEvent(SDL_FINGERDOWN, {180.0f, 200.0f});
      pressed = true;
    }
    if (t > 150 && t < 230 && t % 4 == 0) fingerEvent(SDL_FINGERMOTION, {180.0f + float(t - 150), 200.0f + float(t - 150) * 0.5f});
    if (t == 230) fingerEvent(SDL_FINGERUP, {260.0f, 240.0f});
    if (t == 260) e.system().quit();
  };
  const Outcome played = playRecorded({"--scene", "Game", "--seed", "12"}, file, player, watched);
  ASSERT_TRUE(pressed) << "the session played to its drag";
  for (const char* line : {"start Game 12", "at 0 screen 360 640", " stick 0.79", " stick 0 0", "pointer down 1 ",
                           "pointer move 1 ", "pointer up 1 260 240", " quit\n"})
    EXPECT_NE(played.recording.find(line), std::string::npos)
        << "the recording holds \"" << line << "\":\n" << played.recording;
  EXPECT_NE(played.objects.at("DistanceTravel"), "0") << "the ball rolled";
  expectSameOutcome(played, replay(file, watched));
}

}  // namespace
}  // namespace bg
