// The tower: spawning and keeping full, enemies by score, the drag, the resets.
#include "tests/tower/tower_fixture.h"

#include <cmath>

#include "platform/math.h"
#include "platform/world_detail.h"
#include "tower/background_color_change.h"
#include "tower/character_shop.h"
#include "tower/paint_management.h"
#include "tower/shop_manager.h"
#include "tower/tower_bot.h"

namespace tower_test {
namespace {

// Starts each test in the loaded scene after one frame, when the tower already holds its first
// disc and the state is still MENU.
class SpawnerTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    loadMain();
  }
  // The tests rely on the children being in spawn order: the front is the oldest and highest disc,
  // the back the newest and lowest.
  std::vector<GameObject> discs() { return object("Tower").children(); }
  // In degrees from 0 up to 360, so a turn of -5 reads as 355.
  float yaw(GameObject o) { return quatToEuler(o.rotation()).y; }
  // Only queues the event; the next frame handles it. The height stays at 200, so the pointer
  // moves purely sideways.
  void pointer(InputEvent::Kind kind, float x) { engine.input().queue({kind, 0, {x, 200.0f}, Key::Space}); }
};

TEST_F(SpawnerTest, BuildsOneDiscAFrameFromTheFirstTemplateUnturnedThenKeepsFull) {
  ASSERT_EQ(discs().size(), 1u);
  EXPECT_EQ(discs()[0].name(), "Open(Clone)");
  EXPECT_EQ(discs()[0].position(), glm::vec3(0, tower().initialYSpawn, 0));
  EXPECT_EQ(discs()[0].rotation(), glm::quat(1, 0, 0, 0));
  // Starts at 2 because loadMain's frame built the first disc. Disc n hangs n - 1 distances below
  // the top one, so the third is two distances down.
  for (int n = 2; n <= tower().initialCheeses; ++n) {
    frames(1);
    ASSERT_EQ(int(discs().size()), n);
    const GameObject last = discs().back();
    EXPECT_NEAR(last.position().y, tower().initialYSpawn - float(n - 1) * tower().distanceBetweenCheeses, 1e-4f);
    EXPECT_EQ(last.position().x, 0.0f);
  }
  // Further frames add nothing once the tower is full.
  frames(3);
  EXPECT_EQ(int(discs().size()), tower().initialCheeses);
  // A burst disc leaves at once; the next frame adds one below the lowest.
  const float lowest = discs().back().position().y;
  // Explode takes the disc out of the tower's children within the call, which is why the count
  // drops before a frame has run.
  discs()[0].getComponent<Cheese_Behavior>()->Explode();
  EXPECT_EQ(int(discs().size()), tower().initialCheeses - 1);
  frames(1);
  EXPECT_EQ(int(discs().size()), tower().initialCheeses);
  EXPECT_NEAR(discs().back().position().y, lowest - tower().distanceBetweenCheeses, 1e-4f);
}

// A quaternion with w = 1 and y = r has, once normalised, a half angle of atan(r). A draw of 0
// gives no turn, 1 gives 90 degrees, and pi gives about 144.7.
TEST_F(SpawnerTest, TurnsOfNewDiscsAreTwiceTheArcTangentOfTheDraw) {
  for (float r : {0.0f, 1.0f, 3.1415927f}) {
    const glm::quat q = Cheese_Spawner::spawnTurn(r);
    EXPECT_NEAR(glm::degrees(glm::angle(q)), glm::degrees(2.0f * std::atan(r)), 1e-3f);
  }
  frames(12);
  // The smaller of yaw and 360 - yaw is the size of the turn in either direction: 300 counts as
  // 60. The bound lies just above the 144.7 degrees of a draw of pi.
  for (GameObject d : discs()) EXPECT_LE(std::min(yaw(d), 360.0f - yaw(d)), 144.8f);
}

TEST_F(SpawnerTest, AResetEmptiesTheTowerAndItRebuildsFromTheTop) {
  frames(12);
  // Turned by hand so that the last check can tell a reset of the discs from a reset of the tower
  // itself.
  tower().gameObject().rotate({0, 30, 0});
  Cheese_Spawner::resetTrigger = true;
  frames(1);
  EXPECT_FALSE(Cheese_Spawner::resetTrigger);
  // The frame that serves the request only empties the tower; building starts again in the
  // following one.
  EXPECT_TRUE(discs().empty());
  frames(1);
  ASSERT_EQ(discs().size(), 1u);
  EXPECT_EQ(discs()[0].name(), "Open(Clone)");
  EXPECT_EQ(discs()[0].position(), glm::vec3(0, tower().initialYSpawn, 0));
  EXPECT_NEAR(yaw(object("Tower")), 30.0f, 1e-3f);  // the tower's own turn stays
}

TEST_F(SpawnerTest, FromTheThresholdEveryNewDiscIsAnEnemyDiscTheFirstToo) {
  // The score is 0 here, so a threshold of 0 is met from the first spawn on.
  tower().startSpawningEnemiesAt = 0;
  // The disc built in SetUp was chosen under the old threshold, so it has to go first.
  Cheese_Spawner::resetTrigger = true;
  // One frame to empty the tower, then one for each disc.
  frames(1 + tower().initialCheeses);
  ASSERT_EQ(int(discs().size()), tower().initialCheeses);
  for (GameObject d : discs()) {
    bool enemy = false;
    // A clone is named after the last piece of its template's path: "Tower/Cheese/OneEnemy"
    // becomes "OneEnemy(Clone)".
    for (const std::string& path : tower().cheeseEnemiesPrefabs)
      enemy |= d.name() == path.substr(path.rfind('/') + 1) + "(Clone)";
    EXPECT_TRUE(enemy) << d.name();
  }
}

TEST_F(SpawnerTest, TheDragTurnsTheTowerOnlyWhilePlaying) {
  tower().angleModifier = 0.5f;
  Game_Controller::gameState = Game_Controller::GameState::GAME;
  pointer(InputEvent::Kind::PointerDown, 100);
  frames(1);
  // The press only marks where the drag begins; turning takes a move after it.
  EXPECT_NEAR(yaw(object("Tower")), 0.0f, 1e-3f);
  pointer(InputEvent::Kind::PointerMove, 110);  // 10 px to the right: -5 degrees
  frames(1);
  EXPECT_NEAR(yaw(object("Tower")), 355.0f, 1e-3f);
  pointer(InputEvent::Kind::PointerUp, 110);
  frames(1);
  // A press and a release in one frame turn nothing.
  pointer(InputEvent::Kind::PointerDown, 300);
  // Measured from the last drag's end at 110, this press would turn the tower by 95 degrees (190
  // px at 0.5), so an unchanged yaw shows that the old position is not reused.
  pointer(InputEvent::Kind::PointerUp, 300);
  frames(1);
  EXPECT_NEAR(yaw(object("Tower")), 355.0f, 1e-3f);
  // Outside the game nothing turns.
  for (auto state : {Game_Controller::GameState::MENU, Game_Controller::GameState::PAUSE,
                     Game_Controller::GameState::GAMEOVER, Game_Controller::GameState::SHOP}) {
    Game_Controller::gameState = state;
    pointer(InputEvent::Kind::PointerDown, 300);
    // The press gets a frame of its own, as in the drag above. In play, the move of 100 px that
    // follows would turn the tower by 50 degrees.
    frames(1);
    pointer(InputEvent::Kind::PointerMove, 400);
    frames(1);
    pointer(InputEvent::Kind::PointerUp, 400);
    frames(1);
    EXPECT_NEAR(yaw(object("Tower")), 355.0f, 1e-3f);
  }
}

TEST_F(SpawnerTest, KeysAndTheStickTurnTheTowerAsADragTheSameWayOnlyWhilePlaying) {
  tower().keyTurnSpeed = 60.0f;  // a degree a frame at 60 frames a second
  struct Case {
    const char* what;
    std::vector<Key> keys;
    float stick;
    float degrees;  // after ten frames; rightwards turns as a drag right, the negative way
  };
  // Opposite keys cancel out. In the last case the key and the stick would each give -10 alone,
  // and adding them up would give -20.
  const Case cases[] = {
      {"Right", {Key::Right}, 0.0f, -10.0f},
      {"D", {Key::D}, 0.0f, -10.0f},
      {"Left", {Key::Left}, 0.0f, 10.0f},
      {"A", {Key::A}, 0.0f, 10.0f},
      {"Left and Right together", {Key::Left, Key::Right}, 0.0f, 0.0f},
      {"the stick all the way right", {}, 1.0f, -10.0f},
      {"the stick half way left", {}, -0.5f, 5.0f},
      {"a key and the stick together, no faster than either", {Key::Right}, 1.0f, -10.0f},
  };
  // Maps yaw to the range from -180 to 180, so that 350 compares as -10.
  auto signedYaw = [this] {
    const float y = yaw(object("Tower"));
    return y > 180.0f ? y - 360.0f : y;
  };
  // Presses or releases all inputs of a case. Keys go in as queued events, while the stick is a
  // level that stays until it is set again, so releasing has to put it back to 0.
  auto hold = [this](const Case& c, bool down) {
    for (Key k : c.keys) engine.input().queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, k});
    engine.input().setStick({down ? c.stick : 0.0f, 0.0f});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from no turn, so errors do not add up from one to the next.
    object("Tower").setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Game_Controller::gameState = Game_Controller::GameState::GAME;
    hold(c, true);
    frames(10);
    hold(c, false);
    // Lets the release take effect before the next case. This frame must not turn the tower: one
    // more step would be a whole degree at full speed, far beyond the tolerance of 0.05.
    frames(1);
    EXPECT_NEAR(signedYaw(), c.degrees, 0.05f);
    // Outside the game the same input turns nothing.
    object("Tower").setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Game_Controller::gameState = Game_Controller::GameState::MENU;
    hold(c, true);
    frames(10);
    hold(c, false);
    frames(1);
    EXPECT_NEAR(signedYaw(), 0.0f, 1e-3f);
  }
}

TEST_F(SpawnerTest, EachResetRequestIsClearedByItsOwnerAndTheBallKeepsItsSpeed) {
  frames(60);
  GameObject camera = object("Main Camera");
  // The reset targets are read from the components themselves, so the test holds wherever the
  // scene places the camera and the ball.
  const glm::vec3 cameraStart = camera.getComponent<Camera_Behavior>()->initialPos;
  const glm::vec3 ballStart = ball().getComponent<Player_Controller>()->initialPosition;
  ball().setPosition({ballStart.x, -3.0f, ballStart.z});
  frames(1);
  EXPECT_LT(camera.position().y, cameraStart.y);  // it followed the ball down
  // A speed other than zero shows that the reset moves the ball without stopping it.
  ball().getComponent<Rigidbody>()->setVelocity({0, -2, 0});
  Player_Controller::resetTrigger = Camera_Behavior::resetCamera = Cheese_Spawner::resetTrigger = true;
  // A physics step would change the ball's speed and position, and the exact comparisons below
  // would fail.
  worldDetail(engine.world()).runUpdate();  // the per-frame pass alone: no physics step between
  EXPECT_FALSE(Player_Controller::resetTrigger);
  EXPECT_FALSE(Camera_Behavior::resetCamera);
  EXPECT_FALSE(Cheese_Spawner::resetTrigger);
  EXPECT_EQ(ball().position(), ballStart);
  EXPECT_EQ(ball().getComponent<Rigidbody>()->velocity(), glm::vec3(0, -2, 0));
  EXPECT_EQ(camera.position(), cameraStart);
}

TEST_F(SpawnerTest, ARequestWhoseOwnerIsAbsentStaysSet) {
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  // Set after the load, so that the components of "Main" are not there to serve the requests
  // first.
  Player_Controller::resetTrigger = Camera_Behavior::resetCamera = Cheese_Spawner::resetTrigger = true;
  frames(2);
  EXPECT_TRUE(Player_Controller::resetTrigger && Camera_Behavior::resetCamera && Cheese_Spawner::resetTrigger);
}

}  // namespace
}  // namespace tower_test

namespace tower_test {
namespace {

// Every component of the game on a scene that gives it nothing: no panels, no
// ball, no templates, no sounds. Nothing it does may stop the game.
TEST_F(TowerTest, ComponentsWithNothingWiredRunWithoutFault) {
  engine.scenes().add("Bare", SceneManager::kNoIndex, [](World& w) {
    GameObject o = w.create("Everything");
    o.addComponent<Game_Controller>();
    o.addComponent<Player_Controller>();
    o.addComponent<Cheese_Spawner>();
    o.addComponent<Cheese_Behavior>();
    o.addComponent<Paint_Management>();
    o.addComponent<Perfect_Sounds_Manager>();
    // Emptied explicitly, so that the colour change has no colour to pick from either.
    o.addComponent<Background_Color_Change>().backgroundColors.clear();
    o.addComponent<Camera_Behavior>();
    o.addComponent<Shop_Manager>();
    o.addComponent<Character_Shop>();
    o.addComponent<TowerBot>();
    // Has no tag; it serves below as a contact that is neither cheese nor enemy.
    w.create("Child", o);
  });
  ASSERT_TRUE(engine.loadScene("Bare"));
  GameObject o = engine.world().find("Everything");
  auto& gc = *o.getComponent<Game_Controller>();
  auto& background = *o.getComponent<Background_Color_Change>();
  frames(2);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);

  // Every request is served by its owner, without the objects it would touch.
  Game_Controller::SCORE = 3;
  Game_Controller::gameoverTrigger = Game_Controller::saveTrigger = Game_Controller::playGameoverSound = true;
  Perfect_Sounds_Manager::playPerfectSoundTrigger = true;
  Player_Controller::resetTrigger = Cheese_Spawner::resetTrigger = Camera_Behavior::resetCamera = true;
  // Far beyond the wait, so a blend is due at once. Starting one sets the timer back, hence the
  // check for a value under 1.
  background.thisTime = 100.0f;
  engine.input().queue({InputEvent::Kind::PointerDown, 0, {10, 10}, Key::Space});
  frames(2);
  EXPECT_FALSE(Game_Controller::gameoverTrigger || Game_Controller::saveTrigger || Game_Controller::playGameoverSound);
  EXPECT_FALSE(Perfect_Sounds_Manager::playPerfectSoundTrigger);
  EXPECT_FALSE(Player_Controller::resetTrigger || Cheese_Spawner::resetTrigger || Camera_Behavior::resetCamera);
  // The best score was 0, so ending the game with 3 raises it, and the store receives it as well.
  EXPECT_EQ(Game_Controller::BESTSCORE, 3);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::GAMEOVER);
  EXPECT_EQ(engine.store().getInt("BESTSCORE"), 3);
  EXPECT_LT(background.thisTime, 1.0f);  // a blend began

  // The timed sequences run to their ends; without a fade image they fade at once.
  gc.SetagainGame();
  // Far fewer frames than the 120 that the shop tests allow for the two fades.
  frames(40);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);
  EXPECT_TRUE(gc.canClick);
  EXPECT_EQ(Game_Controller::SCORE, 0);
  gc.SetShop();
  frames(40);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::SHOP);
  gc.SetPause();
  // The pause and its end change the time scale within the call, so no frame is needed before
  // either check.
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  gc.SetGameFromPause();
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  gc.SetMenuFromShop();
  frames(40);
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);

  // The shop, the disc and the ball with nothing to act on change nothing.
  Game_Controller::COINS = 5;
  // With no characters wired, even index 0 has nothing behind it.
  o.getComponent<Shop_Manager>()->SetPlayerSprite(0);
  o.getComponent<Shop_Manager>()->TryPurchaseCharacter(0);
  EXPECT_EQ(Game_Controller::COINS, 5);
  auto& disc = *o.getComponent<Cheese_Behavior>();
  disc.Explode();
  // The disc is marked as burst even though it had no parts to throw.
  EXPECT_TRUE(disc.didExplode);
  disc.TurnCheeseColored(Color(1.0f));
  Player_Controller::cheeseCombo = 2;
  // A cheese contact at combo 2 would set the combo to 0 and an enemy would end the game, so the
  // two checks below rule out both.
  o.getComponent<Player_Controller>()->onContactBegin(Contact{o.findChild("Child")});  // untagged
  EXPECT_EQ(Player_Controller::cheeseCombo, 2);
  EXPECT_FALSE(Game_Controller::gameoverTrigger);
  const std::size_t children = o.childCount();
  // An empty contact, with no object in it. The two frames afterwards give a splash time to appear
  // before the children are counted again.
  o.getComponent<Paint_Management>()->onContactBegin(Contact{});
  frames(2);
  EXPECT_EQ(o.childCount(), children);  // no splash without a part
  EXPECT_EQ(Game_Controller::gameState, Game_Controller::GameState::MENU);
}

}  // namespace
}  // namespace tower_test
