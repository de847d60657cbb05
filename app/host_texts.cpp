/*
 * Collects the desktop host's words into one plain struct, all looked up in a single language read
 * from the store. The source wraps that lookup in a closure, so a language changed during a run
 * shows the next time the host asks.
 */
#include "app/host_texts.h"

#include "shell/texts.h"

namespace bg {

HostTexts hostTexts(const SettingsStore& store) {
  const texts::Language l = texts::language(store);
  // Copies each phrase into a string of its own, in the language read above.
  auto say = [l](const texts::Phrase& p) { return std::string(texts::in(l, p)); };
  HostTexts t;
  t.adTitle = say(texts::kAdTitle);
  t.adLine = say(texts::kAdLine);
  t.videoTitle = say(texts::kVideoTitle);
  t.secondsAfter = say(texts::kSecondsAfter);
  t.ratingTitle = say(texts::kRatingTitle);
  t.ratingLine = say(texts::kRatingLine);
  t.rate = say(texts::kRateNow);
  t.later = say(texts::kLater);
  t.quitTitle = say(texts::kQuitTitle);
  t.cancel = say(texts::kCancel);
  t.quit = say(texts::kQuit);
  t.moreGames = say(texts::kMoreGames);
  // The names the hub's cards show.
  for (const texts::Phrase* game : {&texts::kHopName, &texts::kTowerName, &texts::kSplashName, &texts::kRoadBallName,
                                    &texts::kTiltMazeName})
    t.games.push_back(say(*game));
  t.paused = say(texts::kWindowPaused);
  t.soundOff = say(texts::kSoundOff);
  t.soundOn = say(texts::kSoundOn);
  return t;
}

HostTextSource hostTextSource(const SettingsStore& store) {
  return [&store] { return hostTexts(store); };
}

}  // namespace bg
