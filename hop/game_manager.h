#pragma once
// GameManager: the state of one visit of "game3" (on "_ClassKeeper"), reached
// by every component of the hop game through the static `instance`, and the
// game's saved keys.
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

class CharactersCtrl;

class GameManager : public Component {
  BG_COMPONENT(GameManager)
 public:
  // The scene's GameManager; a later visit's takes over once this one is gone.
  static inline Ref<GameManager> instance;

  // Scene values.
  GameObject mainCamera;
  GameObject hurtsEffect;  // sprite + animator with the bool "IsHurt"
  Color generalColor{1.0f};

  // The state of the visit.
  GameObject ClassKeeper;
  GameObject Player;  // set by CharactersCtrl before any start step
  int Score = 0;
  float Delta = 0.0f;  // camera x minus player x
  bool IsGameOver = false;
  std::vector<std::string> CharactersEarned;
  Ref<CharactersCtrl> CharacterCtrlSc;
  int AcornQty = 0;
  float LineWidth = 0.0f;
  Color HurtRaysColor{0.0f};

  std::string strIsToTransparent = "IsToTransparent";
  std::string strIsScaleDown = "IsScaleDown";
  std::string strBestScore = "BestScore";
  std::string strIsSoundOn = "IsSoundOn";
  std::string strSessionCount = "SessionCount";
  std::string strAcorn = "acorns";
  std::string strSelectedCharacter = "SelectedCharacter";
  std::string strIsEarned = "IsEarned";

  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace bg
