// The desktop host's cards and answers, headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host_texts.h"
#include "platform/desktop/desktop_host.h"
#include "platform/engine.h"
#include "platform/settings_store.h"
#include "platform/world.h"
#include "tests/support/writing.h"

namespace bg {
namespace {

// Stands in for the bridge on "Main Camera": records the host's answers.
class Bridge : public Component {
  BG_COMPONENT_OPS(Bridge)
 public:
  // In order of arrival. Tests compare the whole list, so an extra or repeated answer fails as
  // surely as a missing one.
  std::vector<std::string> answers;
  void video(std::string t) { answers.push_back("video " + t); }
  void rating(std::string t) { answers.push_back("rating " + t); }
  void videoSwitch(std::string t) { answers.push_back("video switch " + t); }
  void ratingSwitch(std::string t) { answers.push_back("rating switch " + t); }
  void exitKey(std::string) { answers.push_back("exit"); }
};

// The host reaches the bridge by operation name, so these strings must match the ones it sends,
// whatever the methods are called. The table is built once and shared by all bridges.
const OperationTable& Bridge::ops() {
  static const OperationTable table{op<&Bridge::video>("GetVideoCallback"), op<&Bridge::rating>("GetCmCallback"),
                                    op<&Bridge::videoSwitch>("GetValueOfVideoCallback"),
                                    op<&Bridge::ratingSwitch>("GetValueOfCommentCallback"),
                                    op<&Bridge::exitKey>("GameExit")};
  return table;
}

class Host : public ::testing::Test {
 protected:
  void SetUp() override {
    DesktopHostOptions o;
    // Only the rating switch is set. The video switch keeps its default, which the query test
    // expects to read as 1, so the two answers can't be mixed up.
    o.ratingSwitch = 0;
    o.texts = hostTextSource(engine_.store());
    auto owned = std::make_unique<DesktopHost>(o, engine_.log(), [this] { quit_ = true; });
    // The raw pointer is taken before the move, which leaves owned empty.
    host_ = owned.get();
    engine_.host().setHost(std::move(owned));
    bridge_ = &engine_.world().create("Main Camera").addComponent<Bridge>();
  }
  // Runs frames for some seconds of the fixed 1/60 s clock.
  void run(double seconds) {
    // The half rounds to the nearest frame. Without it a product such as 1.0 / 60 * 60, should it
    // land just below 1, would be cut to no frame at all.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine_.frame();
  }
  // Taps the open card's button that does an action, where it is drawn.
  void tapAction(int action) {
    for (const OverlayItem& item : host_->overlay())
      if (item.action == action) {
        // Going through the drawn rect tests the hit area along with the action. The loop ends at
        // once, because the tap may close the card whose items it is walking.
        host_->tap(item.rect.center(), engine_.host());
        return;
      }
    ADD_FAILURE() << "no button for action " << action;
  }
  std::vector<std::string>& answers() { return bridge_->answers; }

  // Owns both the host, handed over in SetUp, and the bridge, which lives in its world. The two
  // pointers below only borrow them.
  Engine engine_;
  DesktopHost* host_ = nullptr;
  Bridge* bridge_ = nullptr;
  bool quit_ = false;
};

TEST_F(Host, SwitchQueriesAnswerTheConfiguredValues) {
  engine_.host().call("get_Show_Video_Button");
  engine_.host().call("get_Show_Cm_Button");
  EXPECT_TRUE(answers().empty()) << "answers wait for the next frame";
  run(1.0 / 60);
  EXPECT_EQ(answers(), (std::vector<std::string>{"video switch 1", "rating switch 0"}));
}

TEST_F(Host, VideoWatchedToItsEndAnswersTrue) {
  engine_.host().call("show_Inter_Video_Ad", 5);
  EXPECT_EQ(host_->card(), DesktopHost::Card::Video);
  // Nothing is answered after 240 frames, but the answer is there 90 frames later, so the video's
  // length lies between 4 and 5.5 seconds.
  run(4.0);
  EXPECT_TRUE(answers().empty());
  run(1.5);
  EXPECT_EQ(answers(), std::vector<std::string>{"video true"});
  EXPECT_FALSE(host_->modal());
}

TEST_F(Host, VideoClosedEarlyAnswersFalse) {
  engine_.host().call("show_Inter_Video_Ad", 1);
  run(1.0);
  tapAction(DesktopHost::kClose);
  // Long enough for the video to have reached its end, so a card that kept counting after being
  // closed would add a second answer.
  run(6.0);
  EXPECT_EQ(answers(), std::vector<std::string>{"video false"});
}

TEST_F(Host, RatingAnswersByTheButtonTapped) {
  engine_.host().call("show_Cm_Dialog", 1);
  // A tap beside the buttons does nothing, but the card keeps it from the game.
  EXPECT_TRUE(host_->tap({360, 1200}, engine_.host()));
  tapAction(DesktopHost::kRate);
  engine_.host().call("show_Cm_Dialog", 2);
  tapAction(DesktopHost::kLater);
  // Both answers were given without a frame between them. One frame delivers the two, in the order
  // of the taps.
  run(1.0 / 60);
  EXPECT_EQ(answers(), (std::vector<std::string>{"rating true", "rating false"}));
  EXPECT_FALSE(host_->tap({360, 640}, engine_.host())) << "no card: the game gets the tap";
}

TEST_F(Host, InterstitialClosesOnlyAfterItsDelay) {
  engine_.host().call("show_Inter_Ad");
  // Calls the action directly, since a tap would need a button. Before the delay is over the host
  // must ignore it and keep the card open.
  host_->act(DesktopHost::kClose, engine_.host());
  EXPECT_EQ(host_->card(), DesktopHost::Card::Interstitial);
  // Until then its seconds stand in a round mark where the close button comes.
  const glm::vec2 closeAt{640, 1200};
  // Kept as two flags because the circle and its number may be separate items with the same
  // centre. No frame has run yet, so the count still stands at its full 2.
  bool mark = false, count = false;
  for (const OverlayItem& item : host_->overlay()) {
    mark = mark || (item.shape == Shape::Circle && item.rect.center() == closeAt);
    count = count || (item.text == "2" && item.rect.center() == closeAt);
  }
  EXPECT_TRUE(mark && count);
  run(2.0);
  tapAction(DesktopHost::kClose);
  EXPECT_FALSE(host_->modal());
  run(1.0 / 60);
  // Unlike the video and rating cards, this one tells the game nothing when it closes.
  EXPECT_TRUE(answers().empty());
}

TEST_F(Host, ExitConfirmationQuitsOnlyOnYes) {
  engine_.host().call("gameExit");
  tapAction(DesktopHost::kNo);
  EXPECT_FALSE(quit_);
  engine_.host().call("gameExit");
  tapAction(DesktopHost::kYes);
  // Set by the callback passed to the host in SetUp. It has run by the time the tap returns, with
  // no frame needed.
  EXPECT_TRUE(quit_);
}

TEST_F(Host, CardsQueueAndTheBackKeyClosesTheOpenOne) {
  engine_.host().call("ZQ_MoreGame");
  engine_.host().call("show_Cm_Dialog", 1);
  // The second call does not replace the open card: the rating waits and appears once back closes
  // this one.
  EXPECT_EQ(host_->card(), DesktopHost::Card::MoreGames);
  // The five games under the names the hub gives them.
  std::vector<std::string> names;
  // The outer loop follows the overlay, so the names are collected in the order they are drawn and
  // not in that of the list.
  for (const OverlayItem& item : host_->overlay())
    for (const std::string& game : host_->texts().games)
      if (item.text == game) names.push_back(game);
  EXPECT_EQ(names, (std::vector<std::string>{"跳跃球", "旋转塔", "水花跳", "滚滚球", "倾斜迷宫"}));
  EXPECT_TRUE(host_->back(engine_.host()));
  EXPECT_EQ(host_->card(), DesktopHost::Card::Rating);
  EXPECT_TRUE(host_->back(engine_.host()));  // the rating's back is "later"
  // With no card left, back returns false to say that the key was not used.
  EXPECT_FALSE(host_->back(engine_.host()));
  run(1.0 / 60);
  EXPECT_EQ(answers(), std::vector<std::string>{"rating false"});
}

TEST_F(Host, ToastShowsItsTextForAWhile) {
  engine_.host().call("showToast", std::string("再按一次退出"));
  // A toast is drawn in the overlay but is no card, so it does not hold taps back from the game.
  EXPECT_FALSE(host_->modal());
  bool drawn = false;
  for (const OverlayItem& item : host_->overlay()) drawn = drawn || item.text == "再按一次退出";
  EXPECT_TRUE(drawn);
  run(3.0);
  EXPECT_TRUE(host_->toast().empty());
  EXPECT_TRUE(host_->overlay().empty());
}

// Every word of every card (the interstitial before and after its delay) and of
// the window's notes, as drawn now.
std::vector<std::string> everyWord(Engine& engine, DesktopHost& host) {
  std::vector<std::string> words;
  auto take = [&words](const Overlay& o) {
    for (const OverlayItem& item : o)
      if (!item.text.empty()) words.push_back(item.text);
  };
  // Each card is closed before the next call. Otherwise the next would queue behind it and the
  // same words would be read again.
  for (const char* method : {"show_Inter_Video_Ad", "show_Cm_Dialog", "gameExit", "ZQ_MoreGame"}) {
    engine.host().call(method);
    take(host.overlay());
    host.back(engine.host());
  }
  engine.host().call("show_Inter_Ad");
  take(host.overlay());
  // 120 frames of 1/60 s make the 2 seconds of the delay.
  for (int i = 0; i < 120; ++i) engine.frame();  // past its delay: the close button
  take(host.overlay());
  host.back(engine.host());
  EXPECT_FALSE(host.modal());
  take(pausedNote(host.texts()));
  take(soundNote(host.texts(), true));
  take(soundNote(host.texts(), false));
  return words;
}

TEST_F(Host, CardsAndNotesSpeakThePlayersLanguageOnly) {
  struct Case {
    const char* language;  // nullptr: never chosen
    const char* rate;      // the rating card's button, exact
    bool (*foreign)(const std::string&);
  };
  // The unset case has to come first: the store keeps a language once it is set, and the later
  // cases run on the same engine. It expects the same Chinese label as "zh".
  const Case cases[] = {{nullptr, "去评分", hasLatinLetter}, {"en", "Rate now", hasChinese}, {"zh", "去评分", hasLatinLetter}};
  std::size_t drawn = 0;
  for (const Case& c : cases) {
    const char* which = c.language ? c.language : "default";
    // The host is not rebuilt after this, so the test also shows that its texts follow the store
    // while it runs.
    if (c.language) engine_.store().setString("Language", c.language);
    const std::vector<std::string> words = everyWord(engine_, *host_);
    EXPECT_NE(std::find(words.begin(), words.end(), c.rate), words.end()) << which;
    // The check goes by script: a Latin letter is foreign on a Chinese card, a Chinese character
    // on an English one.
    for (const std::string& w : words) EXPECT_FALSE(c.foreign(w)) << which << ": \"" << w << "\"";
    // A word missing in one language would leave its label out.
    if (drawn == 0) drawn = words.size();
    EXPECT_EQ(words.size(), drawn) << which;
  }
}

}  // namespace
}  // namespace bg
