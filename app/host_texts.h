#pragma once
// The desktop host's words from the collection's text table, in the player's
// language (the setting "Language", which --lang writes).

#include "platform/desktop/desktop_host.h"

namespace bg {

class SettingsStore;

// The words as the store's choice of language reads now.
HostTexts hostTexts(const SettingsStore& store);

// A source that reads the choice each time; the store must outlive it.
HostTextSource hostTextSource(const SettingsStore& store);

}  // namespace bg
