/*
 * Plays the host for the games by showing cards over the picture. call queues a card, sets the
 * toast or answers a query at once; cards wait in cards_, and only the front one is shown, timed
 * and acted on. tap looks up the action under a point in the items built by overlay, back picks
 * one by the card's kind, and both hand it to act, which removes the card when the action applies
 * and sends an answer where the game expects one. update ages the front card and ends a video by
 * itself.
 */
#include "platform/desktop/desktop_host.h"

#include <cmath>

#include "platform/log.h"

namespace bg {

DesktopHost::DesktopHost(DesktopHostOptions options, const Log& log, std::function<void()> quit)
    : options_(options), log_(log), quit_(std::move(quit)) {}

// The get_ queries are answered before this returns. A video or rating card is only queued, and
// its answer follows when it is closed, perhaps many frames later.
void DesktopHost::call(const HostCall& c, HostChannel& channel) {
  const std::string& m = c.method;
  if (m == "show_Inter_Ad") cards_.push_back({Card::Interstitial});
  else if (m == "show_Inter_Video_Ad") cards_.push_back({Card::Video});
  else if (m == "show_Cm_Dialog") cards_.push_back({Card::Rating});
  else if (m == "gameExit") cards_.push_back({Card::Exit});
  else if (m == "ZQ_MoreGame") cards_.push_back({Card::MoreGames});
  else if (m == "showToast") {
    // A new toast replaces the one showing and restarts its time; without arguments the text
    // becomes empty and nothing is drawn.
    toast_ = c.args.empty() ? std::string() : hostArgText(c.args.front());
    toastLeft_ = options_.toastSeconds;
  } else if (m == "get_Show_Video_Button") channel.answer("GetValueOfVideoCallback", std::to_string(options_.videoSwitch));
  else if (m == "get_Show_Cm_Button") channel.answer("GetValueOfCommentCallback", std::to_string(options_.ratingSwitch));
  else if (m == "get_NoTest_BL") channel.answer("GetPercentCallback", "0");
  else if (m == "get_Show_Ad_Level") channel.answer("GetShowAdsLevel", "0");
  else if (m == "checkSendFlag_Again" || m == "in_Maps_Screen" || m == "in_Game_Screen") {
    // Nothing to show on a desktop.
  } else {
    log_.warningf("desktop host: unknown method \"{}\"", m);
  }
}

void DesktopHost::update(double dt, HostChannel& channel) {
  // The toast runs down with or without a card open. Time is subtracted only while some is left,
  // so the text is cleared once.
  if (toastLeft_ > 0.0 && (toastLeft_ -= dt) <= 0.0) toast_.clear();
  if (cards_.empty()) return;
  Open& open = cards_.front();
  // Cards further back do not age, so a queued one starts its delay or its video when it reaches
  // the front.
  open.elapsed += dt;
  // A video watched to its end earns its reward.
  if (open.kind == Card::Video && open.elapsed >= options_.videoSeconds) close(channel, "true");
}

// Only a video sends `videoAnswer`; callers closing other kinds pass an empty string. The card is
// removed before the answer goes out, so anything the answer sets off finds the queue already
// moved on.
void DesktopHost::close(HostChannel& channel, const char* videoAnswer) {
  if (cards_.empty()) return;
  Card kind = cards_.front().kind;
  cards_.pop_front();
  if (kind == Card::Video) channel.answer("GetVideoCallback", videoAnswer);
}

void DesktopHost::act(int action, HostChannel& channel) {
  if (cards_.empty()) return;
  // Refers into cards_, so it must not be read after a pop or close() in the cases below.
  const Open& open = cards_.front();
  switch (open.kind) {
    case Card::Interstitial:
      // With a closeDelaySeconds of 5, a close at 3.2 seconds is ignored and the card stays. This
      // holds for back() too, which sends the same action.
      if (action == kClose && open.elapsed >= options_.closeDelaySeconds) close(channel, "");
      break;
    case Card::Video:
      // Closed by hand, so no reward; the "true" comes from update when the video has run its
      // length.
      if (action == kClose) close(channel, "false");
      break;
    case Card::Rating:
      if (action == kRate || action == kLater) {
        cards_.pop_front();
        channel.answer("GetCmCallback", action == kRate ? "true" : "false");
      }
      break;
    case Card::Exit:
      if (action == kYes) {
        cards_.pop_front();
        if (quit_) quit_();
      } else if (action == kNo) {
        cards_.pop_front();
      }
      break;
    case Card::MoreGames:
      if (action == kClose) close(channel, "");
      break;
    case Card::None:
      break;
  }
}

bool DesktopHost::tap(glm::vec2 p, HostChannel& channel) {
  if (cards_.empty()) return false;
  // An action of 0 means that nothing was hit. The tap still counts as taken, so it does not reach
  // the game behind the card.
  if (int action = overlayHit(overlay(), p)) act(action, channel);
  return true;
}

bool DesktopHost::back(HostChannel& channel) {
  if (cards_.empty()) return false;
  // Back stands for declining: later for a rating, no for leaving the game, close for the rest. It
  // returns true even when act ignores the action.
  switch (card()) {
    case Card::Rating: act(kLater, channel); break;
    case Card::Exit: act(kNo, channel); break;
    default: act(kClose, channel); break;
  }
  return true;
}

namespace {

const Color kInk = rgba255(51, 57, 77);
const Color kWhite{1.0f};

OverlayItem box(UiRect r, Color c, float radius = 0.25f, Shape s = Shape::RoundedRect) {
  OverlayItem i;
  i.rect = r;
  i.color = c;
  i.radius = radius;
  i.shape = s;
  return i;
}

// The fill has alpha 0, so only the text shows.
OverlayItem label(UiRect r, std::string text, float size, Color c) {
  OverlayItem i = box(r, Color(0.0f));
  i.text = std::move(text);
  i.fontSize = size;
  i.textColor = c;
  return i;
}

OverlayItem button(UiRect r, std::string text, Color c, int action) {
  OverlayItem i = box(r, c, 0.5f);
  i.text = std::move(text);
  i.fontSize = 38.0f;
  i.textColor = kWhite;
  i.action = action;
  return i;
}

// `at` is the centre. The action sits on a third, invisible item 96 units across, against 72 for
// the circle.
void closeButton(Overlay& o, glm::vec2 at) {
  o.push_back(box({at - 36.0f, at + 36.0f}, rgba255(0, 0, 0, 110), 1.0f, Shape::Circle));
  OverlayItem x = box({at - 16.0f, at + 16.0f}, kWhite, 0.0f, Shape::Cross);
  o.push_back(x);
  // A generous hit area around the small picture.
  OverlayItem hit = box({at - 48.0f, at + 48.0f}, Color(0.0f));
  hit.action = DesktopHost::kClose;
  o.push_back(hit);
}

}  // namespace

// Builds the items anew from the current state, in a 720 x 1280 space with y going up. Later items
// lie over earlier ones, so each card starts with its background.
Overlay DesktopHost::overlay() const {
  Overlay o;
  if (!cards_.empty()) {
    const Open& open = cards_.front();
    const HostTexts words = texts();
    // Reaches 400 units past the 720 x 1280 area on each side, to dim the margins of a window of
    // another shape as well.
    o.push_back(box({{-400, -400}, {1120, 1680}}, rgba255(10, 14, 30, 170), 0.0f, Shape::Rect));
    UiRect card{{60, 330}, {660, 950}};
    switch (open.kind) {
      case Card::Interstitial: {
        card = {{0, 0}, {720, 1280}};
        o.push_back(box(card, rgba255(255, 183, 77), 0.0f, Shape::Rect));
        o.push_back(box({{110, 520}, {610, 1020}}, rgba255(255, 255, 255, 60), 1.0f, Shape::Circle));
        o.push_back(box({{230, 640}, {490, 900}}, kWhite, 0.0f, Shape::Star));
        o.push_back(label({{60, 380}, {660, 460}}, words.adTitle, 64.0f, kWhite));
        o.push_back(label({{60, 300}, {660, 360}}, words.adLine, 36.0f, kWhite));
        double left = options_.closeDelaySeconds - open.elapsed;
        // The seconds until it may be closed, in the close button's place and round.
        if (left > 0.0) {
          o.push_back(box({glm::vec2(604, 1164), glm::vec2(676, 1236)}, rgba255(0, 0, 0, 110), 1.0f, Shape::Circle));
          // Rounded up, so 2.3 seconds left shows 3 and the last fraction of a second shows 1, not
          // 0.
          o.push_back(label({{604, 1164}, {676, 1236}}, std::to_string(int(std::ceil(left))), 36.0f, kWhite));
        } else {
          // Appears at the same moment act begins to accept kClose, as both compare elapsed with
          // closeDelaySeconds.
          closeButton(o, {640, 1200});
        }
        break;
      }
      case Card::Video: {
        o.push_back(box(card, kWhite, 0.08f));
        o.push_back(box({{90, 560}, {630, 920}}, rgba255(92, 107, 192), 0.08f));
        o.push_back(box({{300, 680}, {420, 800}}, kWhite, 0.0f, Shape::Triangle));
        o.push_back(label({{60, 470}, {660, 540}}, words.videoTitle, 40.0f, kInk));
        double left = std::max(0.0, options_.videoSeconds - open.elapsed);
        // The share still to play, which needs videoSeconds above 0. With 9 of 15 seconds left it
        // is 0.6, and the green bar runs from 110 to 110 + 500 * 0.4 = 310.
        float share = float(left / options_.videoSeconds);
        o.push_back(box({{110, 420}, {610, 440}}, rgba255(224, 224, 235), 1.0f));
        o.push_back(box({{110, 420}, {110 + 500 * (1 - share), 440}}, rgba255(102, 187, 106), 1.0f));
        o.push_back(label({{60, 350}, {660, 410}}, std::to_string(int(std::ceil(left))) + words.secondsAfter, 36.0f, kInk));
        closeButton(o, {620, 910});
        break;
      }
      case Card::Rating: {
        o.push_back(box(card, kWhite, 0.08f));
        o.push_back(label({{60, 820}, {660, 900}}, words.ratingTitle, 48.0f, kInk));
        o.push_back(label({{60, 760}, {660, 810}}, words.ratingLine, 32.0f, rgba255(120, 125, 140)));
        for (int i = 0; i < 5; ++i) {
          // Star centres run from 130 to 590 in steps of 115, which puts the middle one at 360,
          // the centre of the card.
          float x = 130.0f + float(i) * 115.0f;
          o.push_back(box({{x - 45, 620}, {x + 45, 710}}, rgba255(255, 193, 7), 0.0f, Shape::Star));
        }
        o.push_back(button({{120, 470}, {600, 560}}, words.rate, rgba255(76, 175, 80), kRate));
        o.push_back(button({{120, 360}, {600, 450}}, words.later, rgba255(176, 180, 190), kLater));
        break;
      }
      case Card::Exit: {
        card = {{60, 470}, {660, 810}};
        o.push_back(box(card, kWhite, 0.1f));
        o.push_back(label({{60, 690}, {660, 780}}, words.quitTitle, 48.0f, kInk));
        o.push_back(button({{100, 510}, {340, 600}}, words.cancel, rgba255(176, 180, 190), kNo));
        o.push_back(button({{380, 510}, {620, 600}}, words.quit, rgba255(239, 83, 80), kYes));
        break;
      }
      case Card::MoreGames: {
        card = {{60, 260}, {660, 1020}};
        o.push_back(box(card, kWhite, 0.06f));
        o.push_back(label({{60, 920}, {660, 1000}}, words.moreGames, 48.0f, kInk));
        const Color colors[] = {rgba255(255, 112, 67), rgba255(66, 165, 245), rgba255(38, 198, 218),
                                rgba255(102, 187, 106), rgba255(171, 71, 188)};
        const auto& names = words.games;
        // Bounded by the colours as well as the names, so at most five rows are drawn, from y =
        // 800 down to 320; further names are left out.
        for (std::size_t i = 0; i < names.size() && i < std::size(colors); ++i) {
          float y = 800.0f - float(i) * 120.0f;
          o.push_back(box({{100, y}, {620, y + 100}}, rgba255(245, 246, 250), 0.3f));
          o.push_back(box({{120, y + 15}, {190, y + 85}}, colors[i], 1.0f, Shape::Circle));
          OverlayItem name = label({{210, y}, {600, y + 100}}, names[i], 38.0f, kInk);
          o.push_back(name);
        }
        closeButton(o, {630, 990});
        break;
      }
      case Card::None:
        break;
    }
  }
  // Added after the card, so a toast stays readable over it.
  if (!toast_.empty()) {
    o.push_back(box({{110, 130}, {610, 200}}, rgba255(30, 33, 45, 220), 1.0f));
    o.push_back(label({{110, 130}, {610, 200}}, toast_, 32.0f, kWhite));
  }
  return o;
}

Overlay pausedNote(const HostTexts& words) {
  Overlay o;
  o.push_back(box({{-400, -400}, {1120, 1680}}, {0.0f, 0.0f, 0.0f, 0.45f}, 0.0f, Shape::Rect));
  OverlayItem note = label({{160, 590}, {560, 690}}, words.paused, 44.0f, kWhite);
  // label made the fill transparent; the dark pill behind the text is set here on the same item.
  note.color = rgba255(30, 33, 45, 230);
  note.radius = 1.0f;
  o.push_back(note);
  return o;
}

// One pill with the speaker picture at its left end and the text filling the rest; `muted` picks
// both.
Overlay soundNote(const HostTexts& words, bool muted) {
  Overlay o;
  o.push_back(box({{230, 1140}, {490, 1210}}, rgba255(30, 33, 45, 210), 1.0f));
  o.push_back(box({{250, 1150}, {300, 1200}}, kWhite, 0.25f, muted ? Shape::SpeakerOff : Shape::Speaker));
  o.push_back(label({{300, 1140}, {480, 1210}}, muted ? words.soundOff : words.soundOn, 32.0f, kWhite));
  return o;
}

}  // namespace bg
