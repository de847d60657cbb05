#pragma once
// Game_Controller: the tower game's one controller, on "Game Controller _ Canvas".
// It owns the game state, the five panels, the score, the best score and the
// game's own coins, and runs the timed sequences between menu, game, game over
// and shop. The ball, the discs and the shop reach it only through its statics
// (requests it serves in its next per-frame pass); it resets the ball, the
// camera and the tower through their own static requests.

#include <string>

#include "platform/audio.h"
#include "platform/scene_graph.h"
#include "platform/ui.h"

namespace bg {

class Service;

class Game_Controller : public Component {
  BG_COMPONENT_OPS(Game_Controller)
 public:
  enum class GameState { MENU = 0, GAME = 1, GAMEOVER = 2, PAUSE = 3, TUTORIAL = 4, SHOP = 5 };

  // One copy for the process; they outlive scene loads.
  static inline GameState gameState = GameState::MENU;
  static inline int SCORE = 0;
  static inline int BESTSCORE = 0;
  static inline int LASTSCORE = 0;
  static inline int COINS = 0;
  // Requests, served and cleared in the next per-frame pass.
  static inline bool gameoverTrigger = false;   // from the ball: end the game
  static inline bool gameoverTrigger1 = false;  // the ball stops bouncing on "Cheese"; cleared by SetagainGame
  static inline bool saveTrigger = false;       // from the shop: store COINS
  static inline bool playGameoverSound = false;

  // Store keys.
  static constexpr const char* kBestScoreKey = "BESTSCORE";
  static constexpr const char* kCoinsKey = "COINS";

  Ref<Service> service;  // found at start on "Main Camera"

  // Scene values. Panels: shown = alpha 1, interactable, blocking rays.
  Ref<CanvasGroup> MENU, GAME, GAMEOVER, PAUSE, SHOP;
  GameObject backbtn, B_Replay, ShopVideoBtn, shopPrefab;
  GameObject VideoBtn, CommentBtn;
  Ref<Text> ScoreText, BestScoreText, BestScoreText1, GameoverText, CoinsMenuText, CoinsGameText, CoinsShop;
  Ref<Text> PauseBestText, MenuScoreText;  // optional
  // The game-over card's own (optional): the coins this game gave ("+3"), and
  // the mark shown only when the score beat the best stored before the game.
  Ref<Text> GameoverCoinsText;
  GameObject NewBestMark;
  Ref<Image> fadeImage;
  Ref<AudioSource> gameoverSound;  // optional
  bool DeletePrefs = false;  // development switch: erases the whole store every frame
  std::string androidRateLink;
  std::string facebookLink;

  int previousScore = -1;
  int previousCoins = -1;  // never updated: the texts refresh every frame
  bool canClick = true;
  // Taken when a game starts (and at scene start): what the game-over card
  // measures this game's coins and its new best against.
  int coinsAtGameStart = 0;
  int bestAtGameStart = 0;

  void start() override;
  void update() override;

  // The buttons' operations.
  void SetMenu();
  void SetGame();
  void SetPause();
  void SetGameFromPause();
  void SetGameover();
  void SetagainGame();
  void SetMenuFromPause();
  void SetShop();
  void SetMenuFromShop();
  void BackMainBtn();
  void CloseBtn();
  void RateGame();
  void OpenFacebookLink();
  void OpenLeaderboard() {}
  void TakeScreenshot() {}
  void ShowScreenshot() {}
  void SaveScoreToLeaderboard() {}
  void OnButtonShareIsClosed();

  // Refreshes every score and coin text from the statics.
  void RefreshTexts();

 private:
  Routine GameoverCoroutine();
  Routine GoToShopCoroutine();
  Routine BackToMenuFromShopCoroutine();
  Routine HideScreenshotButtonCoroutine();
  Routine FadeTo(float alphaTarget);
  void setTimeScale(float scale);
  // A new visit or a restart: the score, the combo and the game-over requests
  // of a game left unfinished (paused, then reloaded) credit nothing here.
  static void ForgetAbandonedGame();
};

}  // namespace bg
