#pragma once
// Input: touches with phases, the primary pointer (the first touch; the mouse on
// a desktop) and keys. Positions are screen pixels with the origin at the bottom
// left and y upwards. A back end (the SDL window, the scenario runner) queues raw
// events; beginFrame() turns them into this frame's state.

#include <glm/glm.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace bg {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Escape, Enter, Backspace, Tab, Left, Right, Up, Down, F1, F11,
  Count
};
std::optional<Key> keyFromName(std::string_view name);  // "G", "Space", "Escape", ...
std::string_view keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerDown;
  int pointerId = 0;
  glm::vec2 position{0.0f};
  Key key = Key::Space;
};

class Input {
 public:
  // Game side.
  int touchCount() const { return int(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(std::size_t(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool pointerDown() const { return primaryDown_; }   // went down this frame
  bool pointerHeld() const { return primaryHeld_; }   // is down
  bool pointerUp() const { return primaryUp_; }       // went up this frame
  glm::vec2 pointerPosition() const { return primaryPosition_; }
  // A mouse is over the screen (it moved there), pressed or not.
  bool hovering() const { return hovering_; }
  bool keyDown(Key key) const { return keysDown_[std::size_t(key)]; }
  bool keyHeld(Key key) const { return keysHeld_[std::size_t(key)]; }
  bool anyKeyDown() const;
  // A game controller's left stick: x right, y up, each -1..1; zero without one.
  glm::vec2 stick() const { return stick_; }

  // Back-end side.
  void queue(const InputEvent& event) { queued_.push_back(event); }
  void setStick(glm::vec2 stick) { stick_ = stick; }
  void beginFrame();
  // Forgets every touch and held key (focus loss, scene start of a test).
  void reset();

 private:
  void apply(const InputEvent& e);

  std::vector<InputEvent> queued_;
  std::vector<Touch> touches_;
  bool primaryDown_ = false;
  bool primaryHeld_ = false;
  bool primaryUp_ = false;
  glm::vec2 primaryPosition_{0.0f};
  bool hovering_ = false;
  bool keysDown_[std::size_t(Key::Count)] = {};
  bool keysHeld_[std::size_t(Key::Count)] = {};
  glm::vec2 stick_{0.0f};
};

}  // namespace bg
