#pragma once
// Every text the hub and the games' screens show a player, in one
// table, in the collection's two languages. Chinese is the default: the
// collection's own texts are Chinese ("最高分: ", "游戏结束", ...), and every
// screen shows one language at a time. English is chosen by the setting
// "Language" = "en" (the --lang option writes it). Numbers and signs ("+500")
// read the same in both.

#include <string_view>

namespace bg {

class SettingsStore;

namespace texts {

enum class Language { Chinese, English };

// The stored choice: "en" is English, anything else (or nothing) Chinese.
inline constexpr char kLanguageKey[] = "Language";
Language language(const SettingsStore& store);

struct Phrase {
  std::string_view zh;
  std::string_view en;
};

constexpr std::string_view in(Language l, const Phrase& p) { return l == Language::English ? p.en : p.zh; }
std::string_view in(const SettingsStore& store, const Phrase& p);

// ---- the hub -------------------------------------------------------------------
inline constexpr Phrase kHubTitle{"球球合集", "Ball Games"};
inline constexpr Phrase kHubRibbon{"趣味小球", "Five in one"};
inline constexpr Phrase kHopName{"跳跃球", "Hop"};
inline constexpr Phrase kTowerName{"旋转塔", "Tower"};
inline constexpr Phrase kSplashName{"水花跳", "Splash"};
inline constexpr Phrase kRoadBallName{"滚滚球", "Road Ball"};
inline constexpr Phrase kTiltMazeName{"倾斜迷宫", "Tilt Maze"};
inline constexpr Phrase kMoreGames{"更多游戏", "More Games"};
inline constexpr Phrase kMoreGamesOnline{"在线更多游戏", "More games online"};
inline constexpr Phrase kClose{"关闭", "Close"};

// ---- the hop game ------------------------------------------------------------------
inline constexpr Phrase kBestScoreLabel{"最高分: ", "Best: "};  // followed by the number
inline constexpr Phrase kTapToJump{"点击屏幕 跳跃", "Tap to jump"};
inline constexpr Phrase kGameOver{"游戏结束", "Game Over"};
inline constexpr Phrase kCharacters{"角色", "Characters"};
inline constexpr Phrase kVideoUnlock{"看视频解锁", "Watch to unlock"};
inline constexpr Phrase kVideoAcorns{"看视频 +500", "Watch +500"};
inline constexpr Phrase kRateAcorns{"评分 +5000", "Rate +5000"};
inline constexpr Phrase kNewCharacter{"新角色!", "New character!"};
inline constexpr Phrase kChooseCharacter{"选择角色", "Choose a character"};
inline constexpr Phrase kNewRecord{"新纪录!", "New record!"};

// ---- the tower game ------------------------------------------------------------------
inline constexpr Phrase kTowerTitle{"旋转塔", "Tower"};
inline constexpr Phrase kDragHint{"拖动屏幕 旋转高塔", "Drag to turn the tower"};
inline constexpr Phrase kBest{"最高分", "Best"};
inline constexpr Phrase kRate{"评分", "Rate"};
inline constexpr Phrase kStore{"商店", "Store"};
inline constexpr Phrase kSocial{"社区", "Social"};
inline constexpr Phrase kPaused{"暂停", "Paused"};
inline constexpr Phrase kResume{"继续", "Resume"};
inline constexpr Phrase kMenu{"菜单", "Menu"};
inline constexpr Phrase kRestart{"重来", "Restart"};
inline constexpr Phrase kReplay{"再玩一次", "Replay"};
inline constexpr Phrase kNewBest{"新纪录!", "New best!"};
inline constexpr Phrase kBack{"返回", "Back"};

// ---- the road ball game ---------------------------------------------------------------
// The countdown and the distances: "时间：" + seconds + "s", metres + "米" in Chinese.
inline constexpr Phrase kTimeLabel{"时间：", "Time: "};
inline constexpr Phrase kSecondsUnit{"s", "s"};
inline constexpr Phrase kMetresUnit{"米", " m"};
inline constexpr Phrase kRoadBallTagline{"滚动小球 吞下整个小镇", "Roll through the town and swallow everything"};
inline constexpr Phrase kRoadBallHowTo{"拖动屏幕 滚动小球\n吞下比它小的东西来长大\n小心紫色的追兵!",
                                       "Drag to roll the ball.\nSwallow smaller things to grow,\nkeep clear of the purple chasers!"};
inline constexpr Phrase kPlay{"开始", "Play"};
inline constexpr Phrase kDragToRoll{"拖动屏幕 滚动小球", "Drag anywhere to roll"};
inline constexpr Phrase kTimeUp{"时间到!", "Time up!"};
inline constexpr Phrase kDistance{"距离", "Distance"};
inline constexpr Phrase kFarthest{"最远", "Best"};
inline constexpr Phrase kAgain{"再来一次", "Again"};

// ---- the splash game -------------------------------------------------------------------
// (The title "Zorbalo" is the game's own name and reads the same in both.)
inline constexpr Phrase kTapToSplash{"点击屏幕 溅起水花", "Tap to splash"};
inline constexpr Phrase kSplashGameOver{"游戏结束", "GAME OVER"};
inline constexpr Phrase kRetry{"再试一次", "Retry"};

// ---- the tilt maze ---------------------------------------------------------------------
inline constexpr Phrase kMazeTagline{"五十关 一颗球", "Fifty boards. One ball."};
inline constexpr Phrase kMoreOnStore{"商店里还有更多小球游戏", "More ball games on the store"};
inline constexpr Phrase kLevels{"选关", "Levels"};
inline constexpr Phrase kLevel{"关卡", "Level"};  // over the level's number
inline constexpr Phrase kTiltHint{"拖动屏幕 倾斜棋盘\n把小球滚进绿色的杯子",
                                  "Drag to tilt the board\nRoll the ball into the green cup"};
inline constexpr Phrase kWellRolled{"滚得漂亮!", "Well rolled!"};
// "Level 7 complete": the number goes between the two halves.
inline constexpr Phrase kLevelCompleteBefore{"第 ", "Level "};
inline constexpr Phrase kLevelCompleteAfter{" 关 完成", " complete"};
inline constexpr Phrase kNextLevel{"下一关", "Next level"};
inline constexpr Phrase kPlayAgain{"再玩一次", "Play again"};
inline constexpr Phrase kBallFell{"小球掉下去了", "The ball fell"};
inline constexpr Phrase kTwoSecondsInAir{"在空中飞了两秒", "Two seconds in the air"};
inline constexpr Phrase kTryAgain{"再试一次", "Try again"};
inline constexpr Phrase kBrokenMap{"这一关的地图有误:\n", "This level's map is broken:\n"};  // followed by the fault

// ---- the desktop host's cards and the window's notes ---------------------------------
inline constexpr Phrase kAdTitle{"精彩广告", "Advertisement"};
inline constexpr Phrase kAdLine{"休息一下，马上回来", "A short break, back in a moment"};
inline constexpr Phrase kVideoTitle{"观看视频领取奖励", "Watch the video for a reward"};
inline constexpr Phrase kSecondsAfter{" 秒", " s"};  // after the countdown's number
inline constexpr Phrase kRatingTitle{"喜欢这个游戏吗？", "Enjoying the game?"};
inline constexpr Phrase kRatingLine{"给我们五颗星吧", "Give us five stars"};
inline constexpr Phrase kRateNow{"去评分", "Rate now"};
inline constexpr Phrase kLater{"以后再说", "Later"};
inline constexpr Phrase kQuitTitle{"退出游戏？", "Quit the game?"};
inline constexpr Phrase kCancel{"取消", "Cancel"};
inline constexpr Phrase kQuit{"退出", "Quit"};
inline constexpr Phrase kWindowPaused{"已暂停", "Paused"};
inline constexpr Phrase kSoundOff{"已静音", "Sound off"};
inline constexpr Phrase kSoundOn{"声音开启", "Sound on"};

}  // namespace texts
}  // namespace bg
