#pragma once
// The desktop window: runs the engine's frames in a portrait window until the
// player quits, drawing each frame and feeding input and the desktop host.

#include <string>

namespace bg {

class Engine;

struct WindowOptions {
  int width = 0;   // 0: fit the reference shape to the display
  int height = 0;
  std::string screenshot;  // take a PNG after `frames` frames and exit
  int frames = 0;          // 0: run until quit
};

// Returns the process exit code.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace bg
