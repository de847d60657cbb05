#pragma once
// UI: the splash game's colour mode and buttons. Each frame it applies the
// light or dark mode stored under "lamp" (the camera's background, four shared
// materials, three texts and the button pictures), mutes its audio source when
// "sound" is set, and wraps the retry counter "ads". Its handlers serve the
// retry, colour-mode, sound and back-to-hub buttons; the video and rating
// buttons follow the button rule.
#include <array>
#include <vector>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene_graph.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "shell/service.h"

namespace bg {

class UI : public Component {
  BG_COMPONENT_OPS(UI)
 public:
  static constexpr Color kLightBackground = rgba255(255, 255, 255);
  static constexpr Color kDarkBackground = rgba255(0, 0, 0);

  GameObject lampObjes;
  GameObject turnbackObjes, gamebackObjes;
  MaterialPtr gameObjeMate, trailMate, gameObjeTextureMate;  // take the foreground colour
  MaterialPtr shopMeta;                                      // takes the background colour
  Ref<Text> splashText, gameOverText, score;
  std::array<Sprite, 2> lampSprite{};      // [0] light mode, [1] dark mode
  std::array<Sprite, 2> turnbackSprite{};  // [0] dark mode, [1] light mode
  GameObject VideoBtn, CommentBtn;
  GameObject backgame;
  Ref<Service> service;
  // The sound switch: its picture shows whether sound plays.
  GameObject soundObjes;
  std::array<Sprite, 2> soundSprite{};  // [0] sound on, [1] muted
  // Opaque panels behind the screens' texts: they take the background colour.
  std::vector<Ref<Image>> backdrops;
  // The title's best score and the coins picked up in all games.
  Ref<Text> bestText, coinsText;

  void start() override;
  void update() override;

  // Button handlers.
  void retry();
  void lamp();
  void turnback();
  void soundSwitch();

 private:
  void applyColourMode(bool dark);

  Ref<Camera> camera_;
};

}  // namespace bg
