// The event wiring: which handlers the events hold while "game3" runs, that
// leaving the scene empties them, and that a reload wires the new visit only.
#include "hop_fixture.h"

namespace hop_test {
namespace {

struct Counts {
  std::size_t hop, score, loop, gameOver, restart, eyeInCircle;
  bool operator==(const Counts&) const = default;
};

Counts counts() {
  return {MovePlayer::OnHop.count(),      MovePlayer::OnScoreUp.count(),      MovePlayer::OnLoopItemps.count(),
          MovePlayer::OnGameOver.count(), MenuManager::OnRestart.count(), MovePlayer::OnEyeInCircle.count()};
}

void PrintTo(const Counts& c, std::ostream* os) {
  *os << c.hop << " " << c.score << " " << c.loop << " " << c.gameOver << " " << c.restart << " " << c.eyeInCircle;
}

constexpr Counts kEye{1, 1, 1, 4, 4, 1};    // the nine handlers and the eye's three
constexpr Counts kOther{1, 1, 1, 3, 3, 0};  // the nine handlers
constexpr Counts kNone{0, 0, 0, 0, 0, 0};

TEST_F(HopGame, LeavingAndReloadingLeavesOneVisitsHandlers) {
  play();
  EXPECT_EQ(counts(), kEye);
  play();
  EXPECT_EQ(counts(), kEye);
  // The handlers are the new visit's: a crossing scores on the new menu.
  enter(circlePart(0, "AboveCircle"));
  enter(circlePart(0, "UnderCircle"));
  EXPECT_EQ(text(menu().score), "2");
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  EXPECT_EQ(counts(), kNone);
}

TEST_F(HopGame, AnotherCharacterGetsTheNineHandlers) {
  store().setString("SelectedCharacter", "DiamondBall");
  play();
  EXPECT_EQ(counts(), kOther);
}

TEST_F(HopGame, ChoosingAnotherCharacterDuringTheVisitStillUnwiresTheEye) {
  play();
  PrefsExtend::SetBool(store(), "IsEarnedStarBall", true);
  player().GameOver();
  menu().BtnCharacterChoose();
  keeper().sendMessage("BtnInCharacterPanel", Arg{std::string("Char1")});
  ASSERT_EQ(store().getString("SelectedCharacter"), "StarBall");
  menu().OnReStartPlay();
  run(1);
  EXPECT_EQ(engine.scenes().activeName(), "game3");
  EXPECT_EQ(counts(), kOther);
}

TEST_F(HopGame, TheEndPanelOpensBeforeTheCirclesAreHidden) {
  play();
  bool panelFirst = false;
  // Listens after the end panel and before the circles: it sees the one done, the other not.
  MovePlayer::OnGameOver.add(this, "probe", [&] {
    panelFirst = menu().panelEnd.activeSelf();
  });
  player().GameOver();
  EXPECT_TRUE(panelFirst);
  MovePlayer::OnGameOver.remove(this, "probe");
}

TEST(HopEvent, RaisesInOrderRemovesTheNamedHandlerAndIgnoresWhatIsNotThere) {
  HopEvent<int> e;
  std::vector<int> calls;
  int a = 0, b = 0;
  e.raise(1);  // no handler: nothing
  e.add(&a, "f", [&](int v) { calls.push_back(v); });
  e.add(&b, "f", [&](int v) { calls.push_back(10 * v); });
  e.add(&a, "g", [&](int v) { calls.push_back(100 * v); });
  e.raise(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 20, 200}));
  e.remove(&b, "g");
  e.remove(&a, "f");
  e.raise(1);
  EXPECT_EQ(calls, (std::vector<int>{2, 20, 200, 10, 100}));
}

}  // namespace
}  // namespace hop_test
