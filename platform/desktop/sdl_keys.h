#pragma once
// The engine's keys from SDL's physical key codes.

#include <SDL.h>

#include <optional>

#include "platform/input.h"

namespace bg {

std::optional<Key> keyOf(SDL_Scancode code);

}  // namespace bg
