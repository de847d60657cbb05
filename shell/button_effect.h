#pragma once
// ButtonEffect: the scale of a pressable object. A pulse chosen by the object's
// tag, and a response to the pointer (the object needs a collider, or to be a
// user-interface element, for pointer events to reach it). Purely visual: the
// press action is bound separately.
//
//   tag "ButtonScale1"  a 2 s cycle stretching x up to 1.15 and back, then y
//   tag "ButtonScale2"  a 1.2 s breathing of all three axes
//   pointer enter 1.2, press 0.8, release after a press 1.2, leave 1
//
// Both pulses change the scale by a share of itself each frame, so their
// amplitude follows the frame rate; they go on from whatever scale the pointer set.

#include "platform/scene_graph.h"

namespace bg {

class ButtonEffect : public Component {
  BG_COMPONENT(ButtonEffect)
 public:
  static constexpr std::string_view kSingleTag = "ButtonScale1";
  static constexpr std::string_view kSlowTag = "ButtonScale2";

  float timer1 = 0.0f;         // clock of the single-direction pulse, seconds
  float timer2 = 0.0f;         // clock of the slow pulse, seconds
  float scaleSpeed1 = 0.005f;  // share of the scale changed per frame by the single-direction pulse
  float scaleSpeed2 = 0.0015f; // the same for the slow pulse

  void update() override;
  void onPointerEnter(const PointerEvent&) override;
  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;
  void onPointerLeave(const PointerEvent&) override;
  bool handlesPointer() const override { return true; }

 private:
  void singleDirectionPulse(float dt);
  void slowPulse(float dt);
};

}  // namespace bg
