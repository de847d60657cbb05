#pragma once
// The desktop window: runs the engine's frames in a portrait window until the
// player quits, drawing each frame and feeding input and the desktop host.
//
// The picture keeps the 720 x 1280 reference shape inside any window size (bars
// fill the rest); the engine's screen is that picture, so pointer positions and
// the user interface never see the bars. F11 or Alt+Enter toggles fullscreen,
// M mutes, F1 shows the developer overlay, Escape and the mouse's back button
// are the phone's back key. Losing focus pauses the game and its sound, except
// in runs with a frame count (scripts, screenshots).
//
// On software GL a frame draws again only what changed since the last and
// copies that to the front (docs/rendering.md, "Drawing only what changed");
// elsewhere it draws everything and swaps.

#include <functional>
#include <memory>
#include <string>

namespace bg {

class Clock;
class Engine;
struct InputEvent;
struct RenderStats;

struct WindowOptions {
  int width = 0;   // 0: fit the reference shape to the display
  int height = 0;
  std::string screenshot;  // take a PNG after `frames` frames (or the first) and exit
  int frames = 0;          // 0: run until quit
  // Samples per pixel of the world's meshes (0 or 1: none). Shapes and text
  // smooth their own edges; software GL pays for every sample of every pixel.
  int multisample = 0;
  // Every frame drawn whole and swapped, even where only what changed would
  // be drawn and copied to the front (software GL). BG_FULL_REDRAW=1 sets it too.
  bool fullRedraw = false;
  // Bodies drawn between the last two physics steps (false: at the last).
  bool smoothMotion = true;
  // After every frame (tests and tools drive the run from here).
  std::function<void(Engine&)> eachFrame;
  // After each frame's picture is drawn, with what drawing it took.
  std::function<void(const RenderStats&)> afterPicture;
  // The clock of a run without a frame count, made again when focus returns
  // (empty: the real clock). Runs with a frame count keep the engine's.
  std::function<std::unique_ptr<Clock>()> clock;
  // Told of every pointer and key event the window queues for the engine, and
  // of each focus loss (input forgotten, no frames until focus returns): a
  // session recorder listens.
  std::function<void(const InputEvent&)> onInput;
  std::function<void()> onFocusLost;
};

// Returns the process exit code.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace bg
