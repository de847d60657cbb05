// GlobalValue: each member's key, default and whether a read stores; the record
// flags' loading, including damaged and short stored arrays; the two timers and
// their date text.
#include "shell/global_value.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace bg {
namespace {

using namespace std::chrono;

class GlobalValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    // The members are static and shared by all tests in the program, so each test starts from ten
    // zeros and the earliest date, whatever ran before.
    GlobalValue::TheRecordNumber = std::vector<int>(10, 0);
    GlobalValue::LastChoujiangTime = minDateTime();
  }
  // Declared before the store, which is built with a reference to it: members are constructed in
  // this order and destroyed in reverse.
  Log log;
  std::vector<std::string> lines;
  SettingsStore store{std::string(SettingsStore::kMemory), log};
};

TEST_F(GlobalValueTest, IntMembersUseTheirKeysAndDefaults) {
  struct Member {
    std::string_view key;
    // Plain function pointers, so an entry is either the static member itself or a lambda without
    // captures.
    int (*read)(SettingsStore&);
    void (*write)(SettingsStore&, int);
    // What a read returns while the key is absent; the next field tells whether that read also
    // writes the value into the store.
    int missing;
    bool readStoresDefault;
  };
  const Member members[] = {
      {"Coin", [](SettingsStore& s) { return GlobalValue::Coin(s); }, GlobalValue::setCoin, 0, false},
      {"sevenDayValue", [](SettingsStore& s) { return GlobalValue::SevenDayValue(s); }, GlobalValue::setSevenDayValue,
       0, false},
      {"videoAppear", GlobalValue::VideoAppear, GlobalValue::setVideoAppear, 0, true},
      {"commentAppear", GlobalValue::CommentAppear, GlobalValue::setCommentAppear, 0, true},
      {"getNoTest_BL", [](SettingsStore& s) { return GlobalValue::GetNoTest_BL(s); }, GlobalValue::setGetNoTest_BL,
       100, false},
      {"getShowAdsLevel", [](SettingsStore& s) { return GlobalValue::GetShowAdsLevel(s); },
       GlobalValue::setGetShowAdsLevel, 0, false},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.key);
    // This read has to come first: the check after it looks for the key the read may have left
    // behind. A write before it would hide the difference.
    EXPECT_EQ(m.read(store), m.missing);
    EXPECT_EQ(store.hasKey(m.key), m.readStoresDefault);
    if (m.readStoresDefault) {
      EXPECT_EQ(store.get(m.key), StoreValue(0));
    }
    m.write(store, 42);
    EXPECT_EQ(store.get(m.key), StoreValue(42));
    EXPECT_EQ(m.read(store), 42);
  }
  EXPECT_EQ(GlobalValue::coin, "Coin");
  EXPECT_EQ(GlobalValue::getNoTest_BL, "getNoTest_BL");
}

TEST_F(GlobalValueTest, AllSoundPlayIsTrueOnlyForTheInt1) {
  EXPECT_FALSE(GlobalValue::AllSoundPlay(store));
  GlobalValue::setAllSoundPlay(store, true);
  EXPECT_EQ(store.get("allSoundPlay"), StoreValue(1));
  EXPECT_TRUE(GlobalValue::AllSoundPlay(store));
  // Any int but 1 counts as off, so a stored 2 is not taken as true.
  store.setInt("allSoundPlay", 2);
  EXPECT_FALSE(GlobalValue::AllSoundPlay(store));
  GlobalValue::setAllSoundPlay(store, false);
  EXPECT_EQ(store.get("allSoundPlay"), StoreValue(0));
}

TEST_F(GlobalValueTest, RecordFlagsLoadAsStoredAndSaveWhole) {
  GlobalValue::LoadTheRecordNumber(store, log);
  EXPECT_EQ(GlobalValue::TheRecordNumber, std::vector<int>(10, 0));
  EXPECT_FALSE(store.hasKey("TheRecordNumber"));  // a new install stores nothing on reading
  GlobalValue::TheRecordNumber[6] = 1;
  EXPECT_TRUE(GlobalValue::SaveTheRecordNumber(store));
  EXPECT_EQ(store.getString("TheRecordNumber"), "0|0|0|0|0|0|1|0|0|0");
  // Eleven entries, one more than the usual ten: a longer list is neither cut nor refused.
  store.setString("TheRecordNumber", "1|2|3|4|5|6|7|8|9|10|11");  // reserved entries are kept as they are
  GlobalValue::LoadTheRecordNumber(store, log);
  EXPECT_EQ(GlobalValue::TheRecordNumber, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // Neither the missing key nor the longer list counts as damage, so nothing is logged.
  EXPECT_TRUE(lines.empty());
}

TEST_F(GlobalValueTest, ShortRecordFlagsArePaddedToTen) {
  store.setString("TheRecordNumber", "0|1|0");
  GlobalValue::LoadTheRecordNumber(store, log);
  EXPECT_EQ(GlobalValue::TheRecordNumber, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Only the list in memory is padded; the stored text stays short until something saves it.
  EXPECT_EQ(store.getString("TheRecordNumber"), "0|1|0");
}

TEST_F(GlobalValueTest, DamagedRecordFlagsReadAsZerosAndKeepTheirText) {
  // Among these are a gap between two bars, a word, and a number beyond the largest 32-bit int,
  // 2147483647. One bad entry discards the whole list: the valid 1 in front of the oversized
  // number is lost too.
  for (const char* text : {"", "0|0||0", "0|zero|1", "1|99999999999"}) {
    SCOPED_TRACE(text);
    // The lines pile up over the rounds, so they are cleared to let each text be checked for
    // exactly one line.
    lines.clear();
    // Sevens show that the load really writes zeros and does not just leave the old list in place.
    GlobalValue::TheRecordNumber = std::vector<int>(10, 7);
    store.setString("TheRecordNumber", text);
    GlobalValue::LoadTheRecordNumber(store, log);
    EXPECT_EQ(GlobalValue::TheRecordNumber, std::vector<int>(10, 0));
    EXPECT_EQ(store.getString("TheRecordNumber"), text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TheRecordNumber"), std::string::npos);
  }
}

TEST_F(GlobalValueTest, DateTextsHaveOneFixedForm) {
  LocalDateTime t = local_days{year{2026} / December / 3} + hours{7} + minutes{5} + seconds{9};
  EXPECT_EQ(dateTimeText(t), "2026-12-03 07:05:09");
  EXPECT_EQ(parseDateTimeText("2026-12-03 07:05:09"), t);
  // The earliest date is the first moment of year 1, which still fits the four-digit form; year 0
  // is refused below.
  EXPECT_EQ(dateTimeText(minDateTime()), "0001-01-01 00:00:00");
  EXPECT_EQ(parseDateTimeText("0001-01-01 00:00:00"), minDateTime());
  // 2024 is a leap year, so this day exists, while the same day in 2023 is among the refused
  // texts.
  EXPECT_EQ(parseDateTimeText("2024-02-29 23:59:59"), local_days{year{2024} / February / 29} + hours{23} +
                                                          minutes{59} + seconds{59});
  // Each field must have its full width and be in range, and nothing may stand before the date. So
  // a one-digit hour, month 13, hour 24 and minute 60 all fail, as do slashes and a leading space.
  for (const char* bad : {"", "2026-12-03", "2026-12-03 7:05:09", "2026-13-01 00:00:00", "2023-02-29 00:00:00",
                          "2026-12-03 24:00:00", "2026-12-03 10:60:00", "0000-01-01 00:00:00",
                          "2026/12/03 07:05:09", "12/3/2026 7:05:09 AM", " 2026-12-03 07:05:09"})
    EXPECT_EQ(parseDateTimeText(bad), std::nullopt) << bad;
}

TEST_F(GlobalValueTest, ANewInstallsTimerIsYesterdayAndReadsBackToTheSecond) {
  // The clock is read on both sides of the call, so the default, one day before now, must fall
  // between the two even if a second passes meanwhile.
  LocalDateTime before = localNow();
  GlobalValue::ReadLastChoujiangTime(store);
  LocalDateTime after = localNow();
  LocalDateTime read = GlobalValue::LastChoujiangTime;
  EXPECT_GE(read, before - days{1});
  EXPECT_LE(read, after - days{1});
  std::string text = store.getString("LastChoujiangTime");
  EXPECT_EQ(text, dateTimeText(read));
  // Cleared so that the second read can only get the time from the store. The text has no
  // fractions of a second, so the equality below also shows that the first read kept none.
  GlobalValue::LastChoujiangTime = minDateTime();
  GlobalValue::ReadLastChoujiangTime(store);
  EXPECT_EQ(GlobalValue::LastChoujiangTime, read);
  EXPECT_EQ(store.getString("LastChoujiangTime"), text);
}

TEST_F(GlobalValueTest, TimersIgnoreTextsThatDoNotParse) {
  LocalDateTime kept = local_days{year{2020} / May / 1};
  // SetUp does not reset this timer, so the test gives it a known value itself.
  GlobalValue::LastAutoOpenChoujiangTime = kept;
  store.setString("LastAutoOpenChoujiangTime", "tomorrow");
  GlobalValue::ReadLastAutoOpenChoujiangTime(store);
  EXPECT_EQ(GlobalValue::LastAutoOpenChoujiangTime, kept);
  EXPECT_EQ(store.getString("LastAutoOpenChoujiangTime"), "tomorrow");
  GlobalValue::RefreshLastAutoOpenChoujiangTime(store);
  // Refreshing writes the time held in the member, not the current time, and replaces the text
  // that did not parse.
  EXPECT_EQ(store.getString("LastAutoOpenChoujiangTime"), "2020-05-01 00:00:00");
  // The two timers have separate keys; using one leaves the other's absent.
  EXPECT_FALSE(store.hasKey("LastChoujiangTime"));
}

}  // namespace
}  // namespace bg
