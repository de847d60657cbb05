#pragma once
// Service: the host bridge, one per scene on "Main Camera". It sends the calls
// to the host activity, takes every host answer, credits the rewards of
// rewarded videos and of the rating prompt, keeps the host's two button
// switches in the store, and before the first frame finds the current scene's
// panels by name for the back key.
//
// Host calls (fire and forget) and the answers they bring:
//   CallVideo(n)          "show_Inter_Video_Ad" n   -> GetVideoCallback("true"|"false")
//   CallComment(n)        "show_Cm_Dialog" n        -> GetCmCallback("true"|"false")
//   CallVideoAppeared()   "get_Show_Video_Button"   -> GetValueOfVideoCallback(int)
//   CallCommentAppeared() "get_Show_Cm_Button"      -> GetValueOfCommentCallback(int)
//   CallGetNoTest_BL()    "get_NoTest_BL"           -> GetPercentCallback(int)
//   CallShowAdsLevel()    "get_Show_Ad_Level"       -> GetShowAdsLevel(int)
//   CallShowAds "show_Inter_Ad", CallCheckAgain "checkSendFlag_Again",
//   CallInMenu "in_Maps_Screen", CallInGame "in_Game_Screen",
//   CallShowToast(text) "showToast", OpenMoreGame "ZQ_MoreGame"
//
// Answers are outside input: a bool is "true" or "false" in any letter case
// with white space around it, an int a whole 32-bit decimal. Any other text
// changes nothing (no store write, the pending order number stays) and is
// logged once.
//
// Button rule of the games: when a screen starts, show its video button iff
// GlobalValue::VideoAppear is 1, its rating button iff CommentAppear is 1, and
// bind them to CallVideo / CallComment with the screen's order number.

#include <string>

#include "platform/scene_graph.h"

namespace bg {

class Service : public Component {
  BG_COMPONENT_OPS(Service)
 public:
  // No pending request.
  static constexpr int kNoOrder = 99;
  // Development switch: when set, creation asks the host for nothing, the hub
  // sends no "checkSendFlag_Again", and the hop, tower and splash games skip
  // their game-over interstitial.
  static inline bool EditorMode = false;
  // The pending video and rating order numbers; they outlive scene loads.
  static inline int order_num1 = kNoOrder;
  static inline int order_num2 = kNoOrder;

  // Found before the first frame, each only in its own scene (service_wiring.cpp).
  // Hub "Mainmenu"
  GameObject MainMenuBackground;
  GameObject MoreGameBtn;
  // Tower "Main"
  GameObject MENU;
  GameObject GAMEOVER;
  GameObject B_Replay;
  GameObject backbtn;
  Ref<Component> game_Controller;  // the "Game_Controller" component; reached through its operations
  // Splash "game2"
  GameObject backgame;
  GameObject gameOverMenu;
  // Hop "game3"
  Ref<Component> vck;  // the "MenuManager" component; reached through its operations
  GameObject PanelGamePLay;
  GameObject PanelEnd;
  GameObject BackButton;
  // Road ball "Game"
  GameObject InGameUI;
  GameObject Menu;
  GameObject TimeUp;

  void awake() override;
  void start() override;

  // Requests to the host.
  void CallVideo(int num);
  void CallComment(int num);
  void CallVideoAppeared();
  void CallCommentAppeared();
  void CallShowAds();
  void CallCheckAgain();
  void CallGetNoTest_BL();
  void CallShowAdsLevel();
  void CallInMenu();
  void CallInGame();
  void CallShowToast(std::string str0);
  void OpenMoreGame();

  // Shows the child "Information" of "Canvas".
  void OpenInfo();
  // The device's back key (game_exit.cpp).
  void GameExit();

  // Answers from the host.
  void GetVideoCallback(std::string str);
  void GetCmCallback(std::string str);
  void GetValueOfVideoCallback(std::string str);
  void GetValueOfCommentCallback(std::string str);
  void GetPercentCallback(std::string str);
  void GetShowAdsLevel(std::string str);
};

}  // namespace bg
