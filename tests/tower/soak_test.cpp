// Long play of "Main" under real physics by the bot, checking that the game
// never locks up: in play the ball bounces again within a few seconds and never
// lies still, and outside play the menu or the replay button takes the next
// game. BG_TOWER_SOAK_SECONDS sets the game time of each run
// (an hour in a release build: see docs/tower.md).
#include "tests/tower/tower_fixture.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tower_test {
namespace {

using State = Game_Controller::GameState;

double soakSeconds(double fallback) {
  const char* s = std::getenv("BG_TOWER_SOAK_SECONDS");
  return s && *s ? std::atof(s) : fallback;
}

class SoakTest : public TowerTest {
 protected:
  // Runs the scene for the given game time and fails at the first lock-up.
  void play(int seed, double seconds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine.random().reseed(std::uint64_t(seed));
    engine.setBotPlays(true);
    loadMain();
    const float bounce = ball().getComponent<Player_Controller>()->bounceForce;
    State last = Game_Controller::gameState;
    double since = 0.0;        // in the current state, or since the last bounce in play
    double outsidePlay = 0.0;  // since play ended
    float stillAt = ball().position().y;
    int stillFrames = 0;       // in play, the ball within a hair of one height
    const int frameCount = int(seconds * 60.0);
    for (int f = 0; f < frameCount; ++f) {
      frames(1);
      const double dt = 1.0 / 60.0;
      const State now = Game_Controller::gameState;
      since = now == last ? since + dt : 0.0;
      last = now;
      if (now == State::GAME) {
        outsidePlay = 0.0;
        if (ball().getComponent<Rigidbody>()->velocity().y > 0.9f * bounce) since = 0.0;
        // A long combo falls for a few seconds; the ball never lies still that long.
        ASSERT_LT(since, 8.0) << "the ball stopped bouncing at frame " << f << ", height " << ball().position().y;
        // A bounce's top lasts a frame or two: three quarters of a second at
        // one height is a ball lying on or in a part.
        const float y = ball().position().y;
        stillFrames = std::abs(y - stillAt) < 0.02f && !Game_Controller::gameoverTrigger1 ? stillFrames + 1 : 0;
        if (stillFrames == 0) stillAt = y;
        ASSERT_LT(stillFrames, 45) << "the ball lies still at frame " << f << ", height " << y;
      } else {
        outsidePlay += dt;
        ASSERT_LT(outsidePlay, 8.0) << "no next game by frame " << f << ", state " << int(now);
      }
    }
  }
};

// Before the ball always bounced off the top of a part, seed 1 locked up
// within a minute: the ball lay inside the first disc.
TEST_F(SoakTest, TheBotsGamesNeverLockUp) {
  for (int seed : {0, 1}) play(seed, soakSeconds(150.0));
}

}  // namespace
}  // namespace tower_test
