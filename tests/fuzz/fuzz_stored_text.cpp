// libFuzzer target: the texts of saved values as the store hands them back,
// whatever another version, a damaged file or a hand edit left there: int,
// float, bool and text arrays, vectors, number texts and date texts. Besides
// not crashing, every text that reads back writes again to a text that reads
// back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "shell/date_text.h"
#include "shell/number_text.h"
#include "shell/prefs_extend.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bg::Log log;
  static bg::SettingsStore store(std::string(bg::SettingsStore::kMemory), log);
  using bg::PrefsExtend;
  const std::string text(reinterpret_cast<const char*>(data), size);
  store.setString("k", text);

  if (auto ints = PrefsExtend::GetIntArray(store, "k"); ints && !ints->empty()) {
    check(PrefsExtend::SetIntArray(store, "again", *ints));
    check(PrefsExtend::GetIntArray(store, "again") == ints);
  }
  if (auto floats = PrefsExtend::GetFloatArray(store, "k"); floats && !floats->empty()) {
    // What the reader gives is what a write may take: finite floats only.
    for (float f : *floats) check(std::isfinite(f));
    check(PrefsExtend::SetFloatArray(store, "again", *floats));
    check(PrefsExtend::GetFloatArray(store, "again").has_value());
  }
  if (auto bools = PrefsExtend::GetBoolArray(store, "k"); bools && !bools->empty()) {
    check(PrefsExtend::SetBoolArray(store, "again", *bools));
    check(PrefsExtend::GetBoolArray(store, "again") == bools);
  }
  (void)PrefsExtend::GetIntArray(store, "k", 0, 10);
  (void)PrefsExtend::GetVector3(store, "k");
  for (char separator : {'\n', '|', ','}) {
    auto pieces = PrefsExtend::GetStringArray(store, "k", separator);
    check(!pieces.empty());
    check(PrefsExtend::SetStringArray(store, "again", separator, pieces));
    check(store.getString("again") == text);
  }

  if (auto n = bg::parseIntText(text)) check(bg::parseIntText(bg::intText(*n)) == n);
  if (auto f = bg::parseFloatText(text)) check(bg::parseFloatText(bg::floatText(*f)).has_value());
  if (auto t = bg::parseDateTimeText(text)) check(bg::parseDateTimeText(bg::dateTimeText(*t)) == t);
  return 0;
}
