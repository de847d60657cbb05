#pragma once
// DragInput: the full-screen touch area of "Game". While it is pressed the
// ball is pushed; when it is let go the ball stops.

#include "platform/scene_graph.h"

namespace bg {

class DragInput : public Component {
  BG_COMPONENT(DragInput)
 public:
  static inline bool isDraging = false;

  void onPointerDown(const PointerEvent&) override { isDraging = true; }
  void onPointerUp(const PointerEvent&) override { isDraging = false; }
  bool handlesPointer() const override { return true; }
  // A scene that goes away while pressed leaves no press behind.
  void onDisable() override { isDraging = false; }
};

}  // namespace bg
