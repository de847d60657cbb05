/*
 * Maps SDL scancodes, which stand for key positions, to engine keys, and the rest to nullopt.
 * Letters and the digits 1 to 9 go by offset, so those Key values must stay consecutive.
 */
#include "platform/desktop/sdl_keys.h"

namespace bg {

std::optional<Key> keyOf(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (s - SDL_SCANCODE_1));
  switch (s) {
    // SDL numbers 0 after 9, outside the range above.
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_F1: return Key::F1;
    case SDL_SCANCODE_F11: return Key::F11;
    default: return std::nullopt;
  }
}

}  // namespace bg
