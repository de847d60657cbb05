/*
 * Backs the shared saved values with the settings store. The plain properties keep nothing in
 * memory, so each call goes to the store. The record flags and the two timers are static copies
 * instead: a Load or Read call fills them, and a change to them lasts only once the matching Save
 * or Refresh call has written it.
 */
#include "shell/global_value.h"

#include "platform/log.h"
#include "platform/settings_store.h"
#include "shell/prefs_extend.h"

namespace bg {

namespace {

// The host's switches exist in the store from their first read on.
int readSwitch(SettingsStore& store, std::string_view key) {
  // Only a missing key is written, so a value already set is never overwritten by a read.
  if (!store.hasKey(key)) store.setInt(key, 0);
  return store.getInt(key, 0);
}

void readTimer(SettingsStore& store, std::string_view key, LocalDateTime& timer) {
  std::string text = store.getString(key);
  if (text.empty()) {
    // One day back rather than now: a first read at 2026-12-23 08:22:27 stores and returns
    // 2026-12-22 08:22:27, so a full day already counts as elapsed.
    timer = localNow() - std::chrono::days{1};
    store.setString(key, dateTimeText(timer));
    return;
  }
  // On a text that does not parse, both the timer in memory and the stored text stay as they are.
  if (auto parsed = parseDateTimeText(text)) timer = *parsed;
}

}  // namespace

int GlobalValue::Coin(const SettingsStore& store) { return store.getInt(coin, 0); }
void GlobalValue::setCoin(SettingsStore& store, int value) { store.setInt(coin, value); }
int GlobalValue::SevenDayValue(const SettingsStore& store) { return store.getInt(sevenDayValue, 0); }
void GlobalValue::setSevenDayValue(SettingsStore& store, int value) { store.setInt(sevenDayValue, value); }
int GlobalValue::VideoAppear(SettingsStore& store) { return readSwitch(store, videoAppear); }
void GlobalValue::setVideoAppear(SettingsStore& store, int value) { store.setInt(videoAppear, value); }
int GlobalValue::CommentAppear(SettingsStore& store) { return readSwitch(store, commentAppear); }
void GlobalValue::setCommentAppear(SettingsStore& store, int value) { store.setInt(commentAppear, value); }
bool GlobalValue::AllSoundPlay(const SettingsStore& store) { return store.getInt("allSoundPlay", 0) == 1; }
void GlobalValue::setAllSoundPlay(SettingsStore& store, bool value) { store.setInt("allSoundPlay", value ? 1 : 0); }
int GlobalValue::GetNoTest_BL(const SettingsStore& store) { return store.getInt(getNoTest_BL, 100); }
void GlobalValue::setGetNoTest_BL(SettingsStore& store, int value) { store.setInt(getNoTest_BL, value); }
int GlobalValue::GetShowAdsLevel(const SettingsStore& store) { return store.getInt(getShowAdsLevel, 0); }
void GlobalValue::setGetShowAdsLevel(SettingsStore& store, int value) { store.setInt(getShowAdsLevel, value); }

void GlobalValue::LoadTheRecordNumber(const SettingsStore& store, const Log& log) {
  // A missing key gives ten zeros through the default arguments, so an empty optional here means
  // that a stored piece failed to parse.
  std::optional<std::vector<int>> flags = PrefsExtend::GetIntArray(store, kRecordNumberKey, 0, int(kRecordCount));
  if (!flags) {
    log.warningf("saved values: \"{}\" holds {}, which is not an int array; the record flags read as zeros",
                 kRecordNumberKey, quotedExcerpt(store.getString(kRecordNumberKey)));
    flags = std::vector<int>(kRecordCount, 0);
  }
  // Pads only: the stored flags keep their positions, and an array longer than ten is kept whole.
  if (flags->size() < kRecordCount) flags->resize(kRecordCount, 0);
  TheRecordNumber = std::move(*flags);
}

// Returns false and leaves the store untouched if the array is empty, since SetIntArray refuses to
// write one.
bool GlobalValue::SaveTheRecordNumber(SettingsStore& store) {
  return PrefsExtend::SetIntArray(store, kRecordNumberKey, TheRecordNumber);
}

void GlobalValue::ReadLastChoujiangTime(SettingsStore& store) {
  readTimer(store, "LastChoujiangTime", LastChoujiangTime);
}
// Writes the timer as it stands in memory and does not read the clock; the caller sets
// LastChoujiangTime first.
void GlobalValue::RefreshLastChoujiangTime(SettingsStore& store) {
  store.setString("LastChoujiangTime", dateTimeText(LastChoujiangTime));
}
void GlobalValue::ReadLastAutoOpenChoujiangTime(SettingsStore& store) {
  readTimer(store, "LastAutoOpenChoujiangTime", LastAutoOpenChoujiangTime);
}
void GlobalValue::RefreshLastAutoOpenChoujiangTime(SettingsStore& store) {
  store.setString("LastAutoOpenChoujiangTime", dateTimeText(LastAutoOpenChoujiangTime));
}

}  // namespace bg
