#pragma once
// The desktop host: plays the phone host's part inside the window. Calls open
// cards (interstitial, rewarded video, rating prompt, exit confirmation, more
// games) or a toast; the player's taps on them, or their timers, answer through
// the host channel. The cards are overlay items in reference pixels, so the
// whole host runs and is tested headless.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/overlay.h"
#include "platform/host_activity.h"

namespace bg {

class Log;

// The words of the host's cards and the window's notes, in the player's
// language. The engine knows no language: the program fills these in from its
// text table, through a source the host asks whenever it draws words, so a
// change of the player's choice shows on the next card.
struct HostTexts {
  std::string adTitle, adLine;               // the interstitial
  std::string videoTitle, secondsAfter;      // the rewarded video and its countdown ("5" + after)
  std::string ratingTitle, ratingLine, rate, later;
  std::string quitTitle, cancel, quit;       // the exit confirmation
  std::string moreGames;                     // the more-games card's title
  std::vector<std::string> games;            // the collection's games, as that card lists them
  std::string paused, soundOff, soundOn;     // the window's notes
};
using HostTextSource = std::function<HostTexts()>;

struct DesktopHostOptions {
  int videoSwitch = 1;   // answers to get_Show_Video_Button
  int ratingSwitch = 1;  // answers to get_Show_Cm_Button
  double closeDelaySeconds = 1.5;  // before an interstitial may be closed
  double videoSeconds = 5.0;       // a rewarded video's length
  double toastSeconds = 2.5;
  HostTextSource texts;  // unset: cards without words
};

class DesktopHost final : public HostActivity {
 public:
  enum class Card { None, Interstitial, Video, Rating, Exit, MoreGames };
  enum Action { kClose = 1, kRate, kLater, kYes, kNo };

  DesktopHost(DesktopHostOptions options, const Log& log, std::function<void()> quit);

  void call(const HostCall& call, HostChannel& channel) override;
  void update(double realSeconds, HostChannel& channel) override;

  Card card() const { return cards_.empty() ? Card::None : cards_.front().kind; }
  bool modal() const { return !cards_.empty(); }
  const std::string& toast() const { return toast_; }
  // A tap at a reference-pixel point; true when a card took it (the game gets
  // no pointer while a card is open).
  bool tap(glm::vec2 referencePoint, HostChannel& channel);
  // The back key on an open card closes it as its close button would.
  bool back(HostChannel& channel);
  // The action of the open card's button, as a tap on it would do.
  void act(int action, HostChannel& channel);
  // What to draw now.
  Overlay overlay() const;
  // The words to draw now, in the player's language.
  HostTexts texts() const { return options_.texts ? options_.texts() : HostTexts{}; }

 private:
  struct Open {
    Card kind;
    double elapsed = 0.0;
  };
  void close(HostChannel& channel, const char* videoAnswer);

  DesktopHostOptions options_;
  const Log& log_;
  std::function<void()> quit_;
  std::deque<Open> cards_;
  std::string toast_;
  double toastLeft_ = 0.0;
};

// The window's notes over the picture: while it is paused, and for a moment
// after the sound is switched on or off.
Overlay pausedNote(const HostTexts& texts);
Overlay soundNote(const HostTexts& texts, bool muted);

}  // namespace bg
