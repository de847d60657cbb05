#pragma once
// MenuManager: the hop game's screens and economy. Three panels (play, end,
// characters), the score and best score with the new-record sequence, the
// saved acorns, unlocking characters with acorns or a rewarded video, the
// sound button, the buttons that leave or restart the scene, and the video and
// rating buttons through the host bridge.
#include <string>
#include <vector>

#include "hop/hop_event.h"
#include "platform/coroutine.h"
#include "platform/render.h"
#include "platform/scene_graph.h"
#include "platform/sprite.h"

namespace bg {

class Animator;
class CharactersCtrl;
class GameManager;
class Image;
class Service;
class Text;

class MenuManager : public Component {
  BG_COMPONENT_OPS(MenuManager)
 public:
  using Action = HopEvent<>;
  static inline Ref<MenuManager> instance;
  static inline Action OnRestart;  // never raised: a restart reloads the scene

  // Scene values.
  GameObject panelGamePlay, panelEnd, panelCharacters;
  GameObject tapToJump;
  GameObject backButton;
  GameObject VideoBtn, CommentBtn;
  GameObject ShopVideoBtn, ShopVideoBtn1, ShopVideoBtn2;
  GameObject imgBestScore;
  GameObject score, acornQty, bestScoreGame;
  GameObject acornQtyEnd, bestScoreEnd, addedAcorns;
  GameObject btnNewCharacter;
  std::vector<Sprite> characterSprites;
  Ref<Image> imgSound;
  Sprite iconSoundOn, iconSoundOff;
  int priceForOneCharacter = 100;

  // Taken on creation and at start.
  Ref<Text> txtScore, txtAcornQty, txtBestScoreGame, txtAcornQtyEnd, txtBestScoreEnd, txtAddedAcorns;
  Ref<Animator> animBestScoreEnd;
  std::string strBestScoreAnim = "IsNewBest";
  Color colorBestScoreEnd{1.0f};
  Ref<Image> imgNewCharacter;
  std::vector<GameObject> chidPanelChar;
  int AccornsToAdd = 0;
  std::vector<int> acornsAfterVideoAd;
  int lastBestScore = 0;
  int bestScoreTimesHit = 0;
  int gamesCount = 0;
  Ref<CharactersCtrl> characterCtrl;
  Ref<GameManager> gameManager;
  Ref<Service> service;

  // Handlers of the events.
  void ShowScore(int addedScore, GameObject obj);
  void ShowGameOverMenu();

  // Operations of the scene's controls.
  void BackMain();
  void BackGame();
  void OnReStartPlay();
  void BtnSound();
  void BtnCharacterChoose();
  void BtnInCharacterPanel(GameObject obj);
  // The same for a button: the slot named `slotName` under the character panel.
  void BtnInCharacterPanelNamed(std::string slotName);
  void BtnNewCharacterSelect();
  void BtnClose();
  void AfterVideoAd();
  void GetVideoAfter();
  void GetWatchVideoOnlock();
  void PanelsActivity(bool isPanelGamePlayOn, bool isPanelEndOn, bool isPanelCharactersOn);
  void ShowScore();
  void Check4NewCharacter();
  Routine WaitAndShowNewRecord(float waitTime);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  bool earned(const Sprite& s) const;
  void setText(const Ref<Text>& text, const std::string& value);
  void refreshSlots();
};

}  // namespace bg
