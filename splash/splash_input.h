#pragma once
// The splash game's one control: a tap. A press of the primary pointer (touch
// or left mouse button), or Space (a game controller's A button arrives as
// Space), in this frame.
#include "platform/engine.h"
#include "platform/input.h"

namespace bg::splash_input {

inline bool tapped(Engine& engine) {
  const Input& input = engine.input();
  return input.pointerDown() || input.keyDown(Key::Space);
}

}  // namespace bg::splash_input
