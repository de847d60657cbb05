#pragma once
// GlobalValue: the saved values shared by the hub, the bridge and the games.
// Every member is static; each property reads and writes the settings store
// given (the engine's store, engine().store()).
//
//   member             key                missing reads as
//   Coin               "Coin"             0
//   SevenDayValue      "sevenDayValue"    0
//   VideoAppear        "videoAppear"      0, and 0 is stored under the key
//   CommentAppear      "commentAppear"    0, and 0 is stored under the key
//   AllSoundPlay       "allSoundPlay"     false (true iff the int is 1)
//   GetNoTest_BL       "getNoTest_BL"     100
//   GetShowAdsLevel    "getShowAdsLevel"  0
//
// TheRecordNumber holds the record flags in memory (index 6: the splash game is
// unlocked); the two timers hold local date-times saved as date texts.

#include <cstddef>
#include <string_view>
#include <vector>

#include "shell/date_text.h"

namespace bg {

class Log;
class SettingsStore;

class GlobalValue {
 public:
  static constexpr std::string_view coin = "Coin";
  static constexpr std::string_view sevenDayValue = "sevenDayValue";
  static constexpr std::string_view videoAppear = "videoAppear";
  static constexpr std::string_view commentAppear = "commentAppear";
  static constexpr std::string_view getNoTest_BL = "getNoTest_BL";
  static constexpr std::string_view getShowAdsLevel = "getShowAdsLevel";

  static int Coin(const SettingsStore& store);
  static void setCoin(SettingsStore& store, int value);
  static int SevenDayValue(const SettingsStore& store);
  static void setSevenDayValue(SettingsStore& store, int value);
  static int VideoAppear(SettingsStore& store);
  static void setVideoAppear(SettingsStore& store, int value);
  static int CommentAppear(SettingsStore& store);
  static void setCommentAppear(SettingsStore& store, int value);
  static bool AllSoundPlay(const SettingsStore& store);
  static void setAllSoundPlay(SettingsStore& store, bool value);
  static int GetNoTest_BL(const SettingsStore& store);
  static void setGetNoTest_BL(SettingsStore& store, int value);
  static int GetShowAdsLevel(const SettingsStore& store);
  static void setGetShowAdsLevel(SettingsStore& store, int value);

  // The record flags: ten ints, all 0 on a new install.
  static constexpr std::string_view kRecordNumberKey = "TheRecordNumber";
  static constexpr std::size_t kRecordCount = 10;
  static constexpr std::size_t kSplashUnlocked = 6;
  static inline std::vector<int> TheRecordNumber = std::vector<int>(kRecordCount, 0);
  // Loads the flags from the store. A stored text that does not parse reads as
  // ten zeros (logged; the text stays until the next save writes the array
  // whole); a shorter array is padded with zeros to ten.
  static void LoadTheRecordNumber(const SettingsStore& store, const Log& log);
  static bool SaveTheRecordNumber(SettingsStore& store);

  static inline LocalDateTime LastChoujiangTime = minDateTime();
  static inline LocalDateTime LastAutoOpenChoujiangTime = minDateTime();
  // An empty or missing text sets the timer to this moment yesterday and
  // stores it; a text that parses sets the timer; any other text is ignored.
  static void ReadLastChoujiangTime(SettingsStore& store);
  static void RefreshLastChoujiangTime(SettingsStore& store);
  static void ReadLastAutoOpenChoujiangTime(SettingsStore& store);
  static void RefreshLastAutoOpenChoujiangTime(SettingsStore& store);
};

}  // namespace bg
