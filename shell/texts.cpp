/*
 * Reads the setting on every call and caches nothing; the match is exact, so "EN" gives Chinese.
 */
#include "shell/texts.h"

#include "platform/settings_store.h"

namespace bg::texts {

Language language(const SettingsStore& store) {
  return store.getString(kLanguageKey) == "en" ? Language::English : Language::Chinese;
}

std::string_view in(const SettingsStore& store, const Phrase& p) { return in(language(store), p); }

}  // namespace bg::texts
