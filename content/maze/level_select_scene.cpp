// "LevelSelection": the tilt maze's level select. Everything it holds:
//
//   Main Camera       Service, Camera
//   MazeMenuBot       plays with --bot
//   Canvas            LSCanvas
//     Background, Title (the word for levels)
//     Pages           the strip of five pages, 2000 px apart, sliding to the page shown
//       Page N        ten level buttons each: Level K (Image, Button, LevelButton; text child "Label")
//     PreviousButton, PageLabel, NextButton
//     Back            -> "MainMenu1"
//
// Positions are reference pixels (720 x 1280) from the anchors given.
#include <string>

#include "content/maze/maze_art.h"
#include "content/maze/maze_content.h"
#include "content/screen_kit.h"
#include "maze/level_button.h"
#include "maze/ls_canvas.h"
#include "maze/maze_bot.h"
#include "maze/maze_rules.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/names.h"
#include "shell/service.h"
#include "shell/texts.h"

namespace bg {

namespace {

namespace art = maze_art;

// Ten buttons a page: two across, five down.
// 136 high, 165 apart: one under the pointer (1.2 times) keeps clear of the rows beside it.
constexpr glm::vec2 kButtonSize{240, 136};
constexpr float kColumnX[] = {-140.0f, 140.0f};
constexpr float kTopRowY = 330.0f;
constexpr float kRowStep = 165.0f;

}  // namespace

void buildLevelSelection(World& w) {
  GameObject camera = w.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.addComponent<Service>();
  camera.addComponent<Camera>().backgroundColor = art::kSky;
  w.create("MazeMenuBot").addComponent<MazeMenuBot>();

  GameObject canvas = w.create(names::kCanvas);
  canvas.addComponent<Canvas>();
  auto& select = canvas.addComponent<LSCanvas>();
  select.locked = makeSprite("locked", Shape::RoundedRect);
  select.unlocked = makeSprite("unlocked", Shape::RoundedRect);
  select.locked.radius = select.unlocked.radius = 0.3f;

  // The camera's clear is the sky; a painted full-screen rect would only fill it again.
  kit::fill(w, canvas, "Background");
  kit::text(w, canvas, "Title", kit::say(w, texts::kLevels), kit::at(kit::kTop, {0, -110}, {600, 110}),
            {86, art::kWhite, true});

  // The strip: page p's middle sits 2000 (p - 1) px right of the screen's.
  GameObject strip = kit::rect(w, canvas, "Pages", kit::centred(kit::kCenter, {0, 0}, {720, 1280}));
  select.levelPage = strip.getComponent<RectTransform>();
  for (int page = 0; page < maze::kPageCount; ++page) {
    GameObject p = kit::rect(w, strip, "Page " + std::to_string(page + 1),
                             kit::centred(kit::kCenter, {maze::kPageWidth * float(page), 0}, {720, 1280}));
    for (int i = 0; i < maze::kLevelsPerPage; ++i) {
      const int level = page * maze::kLevelsPerPage + i + 1;
      if (level > maze::kLevelCount) break;
      const glm::vec2 at{kColumnX[i % 2], kTopRowY - kRowStep * float(i / 2)};
      GameObject b = kit::button(w, p, "Level " + std::to_string(level), kit::centred(kit::kCenter, at, kButtonSize),
                                 Shape::RoundedRect, {art::kCard, 0.3f}, {});
      kit::caption(w, b, "", {64, art::kInk, false});
      // The padlock shows on a locked button only.
      b.addComponent<LevelButton>().lockMark = kit::icon(w, b, "Lock", Shape::Lock, {56, 56}, rgba255(70, 64, 60, 140));
      select.levels.push_back(b);
    }
  }

  GameObject previous = kit::button(w, canvas, "PreviousButton", kit::centred(kit::kBottom, {-230, 150}, {120, 100}),
                                    Shape::RoundedRect, {art::kAccent, 0.4f}, {canvas, "PreviousButton"});
  kit::icon(w, previous, "Icon", Shape::Triangle, {46, 46}, art::kWhite);
  kit::turn(previous.findChild("Icon"), 180.0f);
  GameObject next = kit::button(w, canvas, "NextButton", kit::centred(kit::kBottom, {230, 150}, {120, 100}),
                                Shape::RoundedRect, {art::kAccent, 0.4f}, {canvas, "NextButton"});
  kit::icon(w, next, "Icon", Shape::Triangle, {46, 46}, art::kWhite);
  select.pageLabel = kit::text(w, canvas, "PageLabel", "1 / 5", kit::centred(kit::kBottom, {0, 150}, {240, 70}),
                               {44, art::kWhite});

  GameObject back = kit::button(w, canvas, "Back", kit::centred(kit::kTopLeft, {70, -60}, {92, 92}),
                                Shape::RoundedRect, {kit::over(art::kGlass, art::kSky), 0.3f}, {canvas, "Back"});
  kit::icon(w, back, "Icon", Shape::Back, {52, 52}, art::kWhite);
}

}  // namespace bg
