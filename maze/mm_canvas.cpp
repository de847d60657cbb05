/*
 * Runs the maze's menu: its buttons load scenes or open a link, and the back key quits on its
 * second press. The count of presses lives in the settings store, so start() must clear it on each
 * visit, or a press left from an earlier one would make the first press quit.
 */
#include "maze/mm_canvas.h"

#include "maze/maze_rules.h"
#include "platform/engine.h"
#include "platform/physics/physics3d.h"

namespace bg {

const OperationTable& MMCanvas::ops() {
  static const OperationTable table{
      op<&MMCanvas::PlayButton>("PlayButton"),
      op<&MMCanvas::OnBackMain>("OnBackMain"),
      op<&MMCanvas::Banner>("Banner"),
      op<&MMCanvas::Close>("Close"),
  };
  return table;
}

void MMCanvas::start() { engine().store().setInt(maze::kBannerKey, 0); }

void MMCanvas::update() {
  Engine& e = engine();
  if (!e.input().keyDown(Key::Escape)) return;
  // The first press arms, the second quits.
  if (e.store().getInt(maze::kBannerKey, 0) == 0) e.store().setInt(maze::kBannerKey, 1);
  else e.system().quit();
}

void MMCanvas::PlayButton() { engine().scenes().load(maze::kLevelSelectionScene); }

void MMCanvas::OnBackMain() {
  // Gravity set by the board in a level outlasts that level's scene, so it is put back before the
  // hub loads.
  Physics3D::setGravity(engine(), maze::kHubGravity);
  engine().scenes().load(maze::kHubScene);
}

void MMCanvas::Banner() {
  engine().system().openUrl(storeLink);
  if (banner) banner.setActive(false);
}

void MMCanvas::Close() {
  if (banner) banner.setActive(false);
}

}  // namespace bg
