/*
 * Turns queued raw events into one frame's touch, pointer and key state. beginFrame() first clears
 * what lasts a single frame, then feeds events in order to apply() until one would hide a change
 * made in this same frame; that one and the rest stay queued. A fast tap is thus seen as a press
 * in one frame and a release in a later one.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>

namespace bg {

namespace {
// Indexed by the value of Key, so the order must follow the enum: Key::Num0 is 26, and entry 26 is
// "0".
constexpr std::array<std::string_view, std::size_t(Key::Count)> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Escape", "Enter", "Backspace", "Tab", "Left", "Right", "Up", "Down", "F1", "F11"};
}

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return Key(i);
  return std::nullopt;
}

std::string_view keyName(Key key) {
  auto i = std::size_t(key);
  return i < kKeyNames.size() ? kKeyNames[i] : std::string_view("?");
}

bool Input::anyKeyDown() const {
  return std::any_of(std::begin(keysDown_), std::end(keysDown_), [](bool b) { return b; });
}

// Drops events still queued as well, so a press from before the reset can't show up after it. The
// last pointer position stays.
void Input::reset() {
  queued_.clear();
  touches_.clear();
  primaryDown_ = primaryHeld_ = primaryUp_ = false;
  hovering_ = false;
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  std::fill(std::begin(keysHeld_), std::end(keysHeld_), false);
  stick_ = glm::vec2(0.0f);
}

void Input::beginFrame() {
  // A touch that ended stays in the list for the rest of that frame, so the game can see the Ended
  // phase, and goes here.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  primaryDown_ = primaryUp_ = false;
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);

  // A touch or key shows one phase per frame: an event that would end what
  // began in this frame waits for the next one, with everything after it.
  std::size_t used = 0;
  // With a press and release of one finger queued together, the press sets Began, the release then
  // conflicts and waits, and the next frame finds the touch Stationary and lets it end.
  for (; used < queued_.size(); ++used) {
    const InputEvent& e = queued_[used];
    bool conflict = false;
    if (e.kind == InputEvent::Kind::PointerUp || e.kind == InputEvent::Kind::PointerDown) {
      auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.pointerId; });
      if (it != touches_.end() && (it->phase == TouchPhase::Began || it->phase == TouchPhase::Ended)) conflict = true;
    } else if (e.kind == InputEvent::Kind::KeyUp) {
      conflict = keysDown_[std::size_t(e.key)];
    }
    if (conflict) break;
    apply(e);
  }
  queued_.erase(queued_.begin(), queued_.begin() + std::ptrdiff_t(used));

  auto primary = std::find_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.fingerId == 0; });
  // Worked out after the events, so it is already false in the frame where pointerUp() is true.
  primaryHeld_ = primary != touches_.end() && primary->phase != TouchPhase::Ended && primary->phase != TouchPhase::Canceled;
}

void Input::apply(const InputEvent& e) {
  auto find = [&](int id) {
    return std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
  };
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: {
      auto it = find(e.pointerId);
      if (it == touches_.end()) {
        touches_.push_back(Touch{e.pointerId, e.position, glm::vec2(0.0f), TouchPhase::Began});
      } else {
        it->phase = TouchPhase::Began;
        it->position = e.position;
      }
      if (e.pointerId == 0) {
        primaryDown_ = true;
        primaryPosition_ = e.position;
      }
      break;
    }
    case InputEvent::Kind::PointerMove: {
      auto it = find(e.pointerId);
      if (it != touches_.end()) {
        // Moves within a frame add up: from x 10 to 13 to 18 gives a delta of 8.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // A touch that began in this frame keeps Began even if it also moved.
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
      }
      if (e.pointerId == 0) {
        primaryPosition_ = e.position;
        // Only a mouse moves without a press; a finger never hovers.
        if (it == touches_.end()) hovering_ = true;
      }
      break;
    }
    case InputEvent::Kind::PointerUp: {
      auto it = find(e.pointerId);
      if (it != touches_.end()) {
        it->phase = TouchPhase::Ended;
        if (e.pointerId == 0) primaryUp_ = true;
      }
      break;
    }
    case InputEvent::Kind::KeyDown:
      // A repeated KeyDown for a key already held is not a new press.
      if (!keysHeld_[std::size_t(e.key)]) keysDown_[std::size_t(e.key)] = true;
      keysHeld_[std::size_t(e.key)] = true;
      break;
    case InputEvent::Kind::KeyUp:
      keysHeld_[std::size_t(e.key)] = false;
      break;
  }
}

}  // namespace bg
