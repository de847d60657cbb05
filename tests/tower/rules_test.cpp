// The ball's contacts and the discs' passes: the combo and score rules.
#include "tests/tower/tower_fixture.h"

#include "tower/perfect_sounds_manager.h"

namespace tower_test {
namespace {

GameObject partTagged(GameObject disc, std::string_view tag) {
  for (GameObject part : disc.getComponent<Cheese_Behavior>()->parts())
    if (part.compareTag(tag)) return part;
  return {};
}

class RulesTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    loadMain();
    Game_Controller::gameState = Game_Controller::GameState::GAME;  // the rules of play
  }
  // A disc of a known layout far below the ball, so the ball never passes it.
  GameObject disc(const char* path, float y = -60.0f) {
    GameObject d = engine.templates().spawn(engine.world(), path, {0, y, 0}, glm::quat(1, 0, 0, 0), object("Tower"));
    frames(1);  // its start: it takes the ball from the tower
    return d;
  }
  Player_Controller& player() { return *ball().getComponent<Player_Controller>(); }
};

struct ContactCase {
  const char* name;
  const char* tag;
  int combo;
  bool afterGameover;  // gameoverTrigger1 already set
  bool bounces;
  int scoreAdded;
  bool gameover;
  int comboAfter;
};

TEST_F(RulesTest, ContactsBounceSmashOrEndTheGameByTagAndCombo) {
  const ContactCase cases[] = {
      {"cheese, combo 2: bounce, nothing bursts", "Cheese", 2, false, true, 0, false, 0},
      {"cheese, combo 3: perfect landing", "Cheese", 3, false, true, 6, false, 0},
      {"enemy, combo 2: game over, no bounce", "Enemy", 2, false, false, 0, true, 0},
      {"enemy, combo 4: perfect landing on the enemy", "Enemy", 4, false, true, 8, false, 0},
      {"cheese after the game over: nothing", "Cheese", 2, true, false, 0, false, 2},
      {"enemy after the game over: still deadly", "Enemy", 1, true, false, 0, true, 0},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject d = disc("Tower/Cheese/OneEnemy");
    GameObject part = partTagged(d, c.tag);
    ASSERT_TRUE(part);
    Game_Controller::SCORE = 0;
    Game_Controller::gameState = Game_Controller::GameState::GAME;
    Game_Controller::gameoverTrigger = false;
    Game_Controller::gameoverTrigger1 = c.afterGameover;
    Player_Controller::cheeseCombo = c.combo;
    auto* body = ball().getComponent<Rigidbody>();
    body->setVelocity({0, -3, 0});
    player().onContactBegin(Contact{part});
    EXPECT_EQ(body->velocity().y, c.bounces ? player().bounceForce : -3.0f);
    EXPECT_EQ(Game_Controller::SCORE, c.scoreAdded);
    EXPECT_EQ(Game_Controller::gameoverTrigger, c.gameover);
    EXPECT_EQ(Player_Controller::cheeseCombo, c.comboAfter);
    const bool burst = c.scoreAdded > 0;
    EXPECT_EQ(d.getComponent<Cheese_Behavior>()->didExplode, burst);
    EXPECT_EQ(d.parent().alive(), !burst);
    if (burst) {
      // Every part of the smashed disc turns the perfect blue, in its own material.
      for (GameObject p : d.getComponent<Cheese_Behavior>()->parts())
        EXPECT_EQ(p.getComponent<MeshRenderer>()->material->color(), Player_Controller::kPerfectColor);
      GameObject other = disc("Tower/Cheese/OneEnemy");
      EXPECT_NE(partTagged(other, "Cheese").getComponent<MeshRenderer>()->material->color(),
                Player_Controller::kPerfectColor);
    }
    Game_Controller::gameoverTrigger1 = false;
  }
}

TEST_F(RulesTest, ACheeseThenAnEnemyInOneStepEndTheGame) {
  GameObject d = disc("Tower/Cheese/OneEnemy");
  Player_Controller::cheeseCombo = 3;
  player().onContactBegin(Contact{partTagged(d, "Cheese")});
  player().onContactBegin(Contact{partTagged(d, "Enemy")});
  EXPECT_TRUE(Game_Controller::gameoverTrigger);
  EXPECT_EQ(Game_Controller::SCORE, 6);  // the first smashed the disc, once
}

TEST_F(RulesTest, PassesCountIntoComboAndScoreOnceAndTheDiscFliesApart) {
  // Two discs above the ball: both passed in the same physics step.
  GameObject tower = object("Tower");
  GameObject upper = engine.templates().spawn(engine.world(), "Tower/Cheese/Open", {0, 6, 0}, glm::quat(1, 0, 0, 0), tower);
  GameObject lower = engine.templates().spawn(engine.world(), "Tower/Cheese/Wide", {0, 5, 0}, glm::quat(1, 0, 0, 0), tower);
  frames(1);
  // Their passes came in the frame of their start: combo 2, score 2 + 4, one
  // sound, the one combo 2 selects.
  EXPECT_EQ(Player_Controller::cheeseCombo, 2);
  EXPECT_EQ(Game_Controller::SCORE, 6);
  EXPECT_FALSE(Perfect_Sounds_Manager::playPerfectSoundTrigger);
  auto& sounds = *object("PerfectSounds").getComponent<Perfect_Sounds_Manager>();
  for (std::size_t i = 0; i < sounds.perfectSounds.size(); ++i)
    EXPECT_EQ(sounds.perfectSounds[i]->isPlaying(), i == 1) << "sound " << i;
  for (GameObject d : {upper, lower}) {
    EXPECT_FALSE(d.parent().alive());
    for (GameObject part : d.getComponent<Cheese_Behavior>()->parts()) {
      EXPECT_TRUE(part.getComponent<MeshCollider>()->isTrigger());
      ASSERT_NE(part.getComponent<Rigidbody>(), nullptr);
    }
  }
  // The parts fly outwards from the disc's centre.
  frames(3);
  for (GameObject part : upper.getComponent<Cheese_Behavior>()->parts()) {
    const glm::vec3 v = part.getComponent<Rigidbody>()->velocity();
    const glm::vec3 out = part.getComponent<MeshCollider>()->bounds().center - upper.position();
    EXPECT_GT(v.x * out.x + v.z * out.z, 0.0f);
  }
  // Never counted again, gone a second later.
  upper.getComponent<Cheese_Behavior>()->Explode();
  EXPECT_EQ(Game_Controller::SCORE, 6);
  frames(50);
  EXPECT_TRUE(upper.alive());
  frames(10);
  EXPECT_FALSE(upper.alive());
  EXPECT_FALSE(lower.alive());
}

TEST(PerfectSounds, TheComboPicksTheSound) {
  struct Case {
    int combo, n, sound;
  };
  const Case cases[] = {
      {1, 5, 0}, {2, 5, 1}, {3, 5, 2}, {4, 5, 4}, {9, 5, 4},  // sound n - 2 is never chosen
      {1, 1, 0}, {5, 1, 0},                                   // one sound: always it
      {0, 5, 0}, {-1, 5, 0}, {0, 2, 0},                       // a combo already back at 0: the first
  };
  for (const Case& c : cases)
    EXPECT_EQ(Perfect_Sounds_Manager::soundFor(c.combo, c.n), c.sound) << c.combo << " of " << c.n;
}

}  // namespace
}  // namespace tower_test
