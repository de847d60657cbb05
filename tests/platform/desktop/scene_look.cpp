// Takes a picture of one of the collection's screens in the window, after
// driving it there, for looking at a screen as a player sees it:
//
//   bg_scene_look SCENE WxH FILE FRAMES [ACTION...]
//
// An ACTION runs after the frame it names (reference pixels, 720 x 1280 from
// the bottom left):
//   N:tap:X:Y  N:down:X:Y  N:move:X:Y  N:up      the pointer
//   N:click:OBJECT      presses the button on the object (a name, or a path from a top object)
//   N:send:OBJECT:OP    calls the object's operation
//   N:show:OBJECT       activates the object (a panel the game would open)
//   N:host:METHOD       a host call (opens its card)
//   N:card:ACTION       the open card's button (1 close, 2 rate, 3 later, 4 yes, 5 no)
//   0:store:KEY:TEXT    a setting before the scene loads ("Language" "en", say); N:int:KEY:VALUE an int
//   0:switches:V:R      the host's video and rating switches (0 hides the buttons)
//   0:bot               the game's bot plays
// The fixed 1/60 s clock keeps every picture the same from run to run. It
// prints what the last picture's flat layers drew, in screens' worth of
// pixels (opaque, blended, and of those blended the ones a shape shader ran)
// and the draw calls they took.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/backends.h"
#include "content/content.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

using namespace bg;

std::vector<std::string> split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  for (std::string p; std::getline(in, p, by);) parts.push_back(p);
  return parts;
}

GameObject resolve(Engine& e, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string top = path.substr(0, slash);
  for (GameObject o : e.world().findAllByName(top, true)) {
    if (slash == std::string::npos) return o;
    if (!o.parent())
      if (GameObject found = o.findChild(std::string_view(path).substr(slash + 1))) return found;
  }
  std::fprintf(stderr, "no object \"%s\"\n", path.c_str());
  return {};
}

glm::vec2 point(Engine& e, const std::vector<std::string>& a) {
  const float x = std::stof(a.at(2)), y = std::stof(a.at(3));
  return {x * float(e.screen().width()) / float(Screen::kReferenceWidth),
          y * float(e.screen().height()) / float(Screen::kReferenceHeight)};
}

void act(Engine& e, const std::vector<std::string>& a) {
  Input& input = e.input();
  const std::string& what = a.at(1);
  if (what == "tap") {
    input.queue({InputEvent::Kind::PointerDown, 0, point(e, a)});
    input.queue({InputEvent::Kind::PointerUp, 0, point(e, a)});
  } else if (what == "down") {
    input.queue({InputEvent::Kind::PointerDown, 0, point(e, a)});
  } else if (what == "move") {
    input.queue({InputEvent::Kind::PointerMove, 0, point(e, a)});
  } else if (what == "up") {
    input.queue({InputEvent::Kind::PointerUp, 0, input.pointerPosition()});
  } else if (what == "click") {
    if (GameObject o = resolve(e, a.at(2)))
      if (auto* b = o.getComponent<Button>()) b->press();
  } else if (what == "send") {
    if (GameObject o = resolve(e, a.at(2))) o.sendMessage(a.at(3));
  } else if (what == "show") {
    if (GameObject o = resolve(e, a.at(2))) o.setActive(true);
  } else if (what == "host") {
    e.host().call(a.at(2), 1);
  } else if (what == "card") {
    if (auto* host = dynamic_cast<DesktopHost*>(e.host().host())) host->act(std::stoi(a.at(2)), e.host());
  } else if (what == "store") {
    e.store().setString(a.at(2), a.at(3));
  } else if (what == "int") {
    e.store().setInt(a.at(2), std::stoi(a.at(3)));
  } else {
    std::fprintf(stderr, "unknown action \"%s\"\n", what.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s SCENE WxH FILE FRAMES [ACTION...]\n", argv[0]);
    return 2;
  }
  std::multimap<long, std::vector<std::string>> actions;
  for (int i = 5; i < argc; ++i) {
    std::vector<std::string> a = split(argv[i], ':');
    if (a.size() < 2) return 2;
    actions.emplace(std::stol(a[0]), a);
  }
  EngineConfig config;  // the fixed clock and a store in memory
  for (auto it = actions.lower_bound(0); it != actions.upper_bound(0); ++it) config.bot |= it->second[1] == "bot";
  Engine engine(config);
  bg::BackendOptions backends(false);
  for (auto it = actions.lower_bound(0); it != actions.upper_bound(0); ++it) {
    const std::vector<std::string>& a = it->second;
    if (a[1] == "store" || a[1] == "int") act(engine, a);
    if (a[1] == "switches") {
      backends.hostVideo = std::stoi(a.at(2));
      backends.hostRating = std::stoi(a.at(3));
    }
  }
  installBackends(engine, backends);
  registerContent(engine);
  if (!engine.loadScene(argv[1])) return 1;
  WindowOptions o;
  const std::vector<std::string> size = split(argv[2], 'x');
  o.width = std::stoi(size.at(0));
  o.height = std::stoi(size.at(1));
  o.screenshot = argv[3];
  o.frames = std::atoi(argv[4]);
  o.eachFrame = [&actions](Engine& e) {
    const long f = long(e.frameCount());
    if (f == 0) return;  // frame 0 is before the scene loads
    for (auto it = actions.lower_bound(f); it != actions.upper_bound(f); ++it) act(e, it->second);
  };
  RenderStats last;
  o.afterPicture = [&last](const RenderStats& s) { last = s; };
  const int code = runWindowed(engine, o);
  const double screen = double(o.width) * double(o.height);
  std::printf("2D pixels in screens: opaque %.3f blended %.3f shaded %.3f, in %d draws\n", last.pixels.opaque / screen,
              last.pixels.blended / screen, last.pixels.shaded / screen, last.pixels.draws);
  std::fflush(stdout);
  return code;
}
