// Takes a picture of a test scene: bg_render_preview SCENE WIDTH HEIGHT FILE [HOST-CALL]
// (a host call such as show_Cm_Dialog opens its card over the scene).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/backends.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "tests/platform/desktop/chart_scene.h"
#include "tests/platform/desktop/showcase_scene.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s SCENE WIDTH HEIGHT FILE [HOST-CALL]\n", argv[0]);
    return 2;
  }
  bg::Engine engine;
  bg::testing::addChartScene(engine);
  bg::testing::addShowcaseScene(engine);
  bg::BackendOptions backends;
  backends.headless = false;
  bg::installBackends(engine, backends);
  if (!engine.loadScene(argv[1])) return 1;
  if (argc > 5) engine.host().call(argv[5], 1);
  bg::WindowOptions o;
  o.width = std::atoi(argv[2]);
  o.height = std::atoi(argv[3]);
  o.screenshot = argv[4];
  o.frames = 30;
  return bg::runWindowed(engine, o);
}
