// The game program with the engine's test scenes added.
#include "app/program.h"
#include "content/content.h"
#include "platform/engine.h"
#include "tests/scenes/test_scenes.h"

int main(int argc, char** argv) {
  return bg::runProgram(argc, argv, [](bg::Engine& engine) {
    bg::registerContent(engine);
    bg::registerTestScenes(engine);
  });
}
