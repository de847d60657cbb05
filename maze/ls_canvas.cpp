/*
 * Opens or locks each level button from the stored values, then keeps the strip of pages moving
 * toward the chosen page. The page buttons change only pageNumber; update reads it and does the
 * sliding and the label.
 */
#include "maze/ls_canvas.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

#include "maze/level_button.h"
#include "maze/maze_rules.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace bg {

const OperationTable& LSCanvas::ops() {
  static const OperationTable table{
      op<&LSCanvas::UnlockAllLevels>("UnlockAllLevels"),
      op<&LSCanvas::NextButton>("NextButton"),
      op<&LSCanvas::PreviousButton>("PreviousButton"),
      op<&LSCanvas::Back>("Back"),
  };
  return table;
}

void LSCanvas::UnlockAllLevels() {
  // Keys count from 0 and labels from 1: key "4" opens levels[4], which shows 5.
  for (std::size_t k = 0; k < levels.size(); ++k) engine().store().setInt(std::to_string(k), 1);
}

void LSCanvas::start() {
  SettingsStore& store = engine().store();
  if (unlockAllLevels) UnlockAllLevels();
  store.setInt("0", 1);
  const int stored = store.getInt(maze::kPageKey, 0);
  // A stored 0 means that no page was kept; other values are clamped to the existing pages.
  pageNumber = stored != 0 ? std::clamp(stored, 1, maze::kPageCount) : 1;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    GameObject b = levels[k];
    if (!b) continue;
    const bool open = store.getInt(std::to_string(k), 0) != 0;
    if (auto* image = b.getComponent<Image>()) image->sprite = open ? unlocked : locked;
    // The label must be written before makeClickable below, which copies it as the name of the
    // scene to load.
    if (Text* text = b.getComponentInChildren<Text>(true)) text->text = open ? std::to_string(k + 1) : "";
    if (auto* button = b.getComponent<Button>()) button->interactable = open;
    if (auto* level = b.getComponent<LevelButton>()) {
      if (level->lockMark) level->lockMark.setActive(!open);
      if (open) level->makeClickable();
    }
  }
}

void LSCanvas::update() {
  Engine& e = engine();
  if (e.input().keyDown(Key::Escape)) Back();
  if (pageLabel) pageLabel->text = fmt::format("{} / {}", pageNumber, maze::kPageCount);
  if (!levelPage) return;
  const float target = maze::pageSlideTarget(pageNumber);
  // The share of the remaining way covered in this frame. At speed 10, a frame of 0.016 s covers
  // 16 percent, while one of 0.2 s gives 2, is capped at 1 and lands on the target.
  const float t = std::min(e.time().deltaTime() * transitionSpeed, 1.0f);
  levelPage->anchoredPosition = {lerpClamped(levelPage->anchoredPosition.x, target, t), 0.0f};
}

void LSCanvas::NextButton() { pageNumber = maze::nextPage(pageNumber); }

void LSCanvas::PreviousButton() { pageNumber = maze::previousPage(pageNumber); }

void LSCanvas::Back() { engine().scenes().load(maze::kMenuScene); }

}  // namespace bg
