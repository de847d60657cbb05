// The look around the rules: paint splashes and bursts, diamonds (chance and
// pickup), the camera that only follows down, the background's blends shown
// as the camera's clear, the discs' colour bands and the pole's tint.
#include <algorithm>
#include <cmath>

#include "tests/tower/tower_fixture.h"

#include "content/tower/tower_art.h"
#include "platform/camera.h"

#include "platform/particles.h"
#include "tower/background_color_change.h"
#include "tower/diamond_appearance.h"
#include "tower/paint_management.h"

namespace tower_test {
namespace {

class EffectsTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    loadMain();
  }
  GameObject disc(const char* path, float y = -60.0f) {
    GameObject d = engine.templates().spawn(engine.world(), path, {0, y, 0}, glm::quat(1, 0, 0, 0), object("Tower"));
    frames(1);
    return d;
  }
  Paint_Management& paint() { return *ball().getComponent<Paint_Management>(); }
};

TEST_F(EffectsTest, ATouchedPartGetsASplashInTheBallsColourAndTheBurstOfItsKind) {
  EXPECT_EQ(ball().getComponent<TrailRenderer>()->startColor, paint().ballColor());
  GameObject d = disc("Tower/Cheese/OneEnemy");
  for (const char* tag : {"Cheese", "Enemy"}) {
    SCOPED_TRACE(tag);
    GameObject part;
    for (GameObject p : d.getComponent<Cheese_Behavior>()->parts())
      if (p.compareTag(tag)) part = p;
    paint().paintParticleSystem->clear();
    paint().paintParticleSystem->stop();
    paint().paintParticleSystem1->stop();
    paint().onContactBegin(Contact{part});
    ASSERT_EQ(part.childCount(), 1u);
    GameObject splash = part.child(0);
    EXPECT_NEAR(splash.position().y, part.position().y - Paint_Management::kSplashDrop, 1e-4f);
    EXPECT_NEAR(splash.position().z, ball().position().z, 1e-4f);
    EXPECT_NEAR(glm::dot(splash.forward(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    EXPECT_EQ(splash.getComponent<SpriteRenderer>()->color, paint().ballColor());
    const bool cheese = std::string_view(tag) == "Cheese";
    EXPECT_EQ(paint().paintParticleSystem->isPlaying(), cheese);
    EXPECT_EQ(paint().paintParticleSystem1->isPlaying(), !cheese);
  }
  // Other tags leave no paint.
  GameObject pole = object("Pole/Piece0");
  paint().onContactBegin(Contact{pole});
  EXPECT_EQ(pole.childCount(), 0u);
}

TEST_F(EffectsTest, AMenuLeftWaitingPaintsTheFirstDiscWithABoundedNumberOfSplashes) {
  auto splashes = [&] {
    std::size_t n = 0;
    for (GameObject part : object("Tower").child(0).getComponent<Cheese_Behavior>()->parts()) n += part.childCount();
    return n;
  };
  frames(60 * 30);  // the ball bounces on the first disc all along
  EXPECT_GE(splashes(), 1u);
  EXPECT_LE(splashes(), std::size_t(Paint_Management::kSplashesPerDisc));
  // The newest splash stays: one more bounce replaces the oldest one.
  GameObject part = object("Tower").child(0).getComponent<Cheese_Behavior>()->parts()[9];
  paint().onContactBegin(Contact{part});
  frames(1);
  EXPECT_LE(splashes(), std::size_t(Paint_Management::kSplashesPerDisc));
  EXPECT_GE(part.childCount(), 1u);
}

TEST_F(EffectsTest, TheTrailLeavesNoStreakWhenTheBallIsPutBack) {
  auto& trail = *ball().getComponent<TrailRenderer>();
  const glm::vec3 start = ball().getComponent<Player_Controller>()->initialPosition;
  ball().setPosition({start.x, -6.0f, start.z});
  frames(1);
  ball().setPosition({start.x, -6.3f, start.z});
  frames(1);
  EXPECT_FALSE(trail.points().empty());
  for (const auto& p : trail.points()) EXPECT_LT(p.position.y, -5.0f);
  Player_Controller::resetTrigger = true;
  frames(1);
  for (const auto& p : trail.points()) EXPECT_GT(p.position.y, 0.0f);
}

TEST_F(EffectsTest, DiamondsStayByTheirChanceAndTheBallCollectsThem) {
  struct Case {
    int chance;
    int keptLow, keptHigh;  // of 100
  };
  for (const Case& c : {Case{0, 0, 0}, Case{100, 100, 100}, Case{30, 18, 42}}) {
    SCOPED_TRACE(c.chance);
    std::vector<GameObject> diamonds;
    for (int i = 0; i < 100; ++i) {
      GameObject d = engine.world().create("Diamond");
      d.addComponent<Diamond_Appearance>().appearanceChance = c.chance;
      diamonds.push_back(d);
    }
    frames(1);
    int kept = 0;
    for (GameObject d : diamonds) kept += d.alive();
    EXPECT_GE(kept, c.keptLow);
    EXPECT_LE(kept, c.keptHigh);
    for (GameObject d : diamonds)
      if (d.alive()) engine.world().destroyNow(d);
  }
  GameObject gem = engine.world().create("Gem");
  gem.setTag("Diamond");
  Game_Controller::COINS = 4;
  auto& player = *ball().getComponent<Player_Controller>();
  player.onTriggerBegin(Contact{gem});
  EXPECT_EQ(Game_Controller::COINS, 5);
  EXPECT_TRUE(player.diamondSound->isPlaying());
  frames(1);
  EXPECT_FALSE(gem.alive());
}

TEST_F(EffectsTest, TheCameraFollowsTheBallDownNeverUp) {
  GameObject camera = object("Main Camera");
  const glm::vec3 start = ball().getComponent<Player_Controller>()->initialPosition;
  ball().setPosition({start.x, -4.0f, start.z});
  frames(1);
  const float low = camera.position().y;
  ball().setPosition({start.x, -2.0f, start.z});
  frames(1);
  EXPECT_EQ(camera.position().y, low);
}

// However far down the game goes, the pole fills the view from above its top
// edge to below its bottom one, in pieces that meet end to end, each within
// one layer of the camera's painter's order, and no corner of a piece's box
// lies behind the eye (a window that draws only what changed takes such a
// mesh for the whole screen).
TEST_F(EffectsTest, ThePoleStaysInTheViewInOnePieceALayerAndInFrontOfTheEye) {
  engine.screen().setPictureDrawn(true);  // the pieces are placed only for a picture
  GameObject camera = object("Main Camera");
  const Camera& view = *camera.getComponent<Camera>();
  const glm::vec3 start = ball().getComponent<Player_Controller>()->initialPosition;
  ball().getComponent<Rigidbody>()->setKinematic(true);
  for (float depth : {0.0f, 10.0f, 60.0f, 400.0f}) {
    SCOPED_TRACE(depth);
    ball().setPosition({start.x, start.y - depth, start.z});
    frames(2);
    const glm::vec3 eye = camera.position();
    const glm::vec3 forward = camera.forward();
    std::vector<std::pair<float, float>> spans;
    for (GameObject piece : object("Pole").children()) {
      const auto& r = *piece.getComponent<MeshRenderer>();
      if (!r.enabled()) continue;
      ASSERT_TRUE(r.mesh);
      const glm::vec3 lo = r.mesh->boundsMin(), hi = r.mesh->boundsMax();
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner = piece.transformPoint({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
        EXPECT_GT(glm::dot(corner - eye, forward), 1.0f) << piece.name() << " corner " << k;
      }
      const float bottom = piece.transformPoint(lo).y, top = piece.transformPoint(hi).y;
      const auto [from, to] = view.paintLayerSpan(view.paintLayerAt((bottom + top) * 0.5f));
      EXPECT_GE(bottom, from - 1e-4f) << piece.name();
      EXPECT_LE(top, to + 1e-4f) << piece.name();
      spans.emplace_back(bottom, top);
    }
    ASSERT_FALSE(spans.empty());
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_NEAR(spans[i].first, spans[i - 1].second, 1e-4f) << i;
    // The view's top and bottom edges where they cross the pole's axis.
    const float pitch = glm::radians(camera.eulerAngles().x), half = glm::radians(view.fieldOfView * 0.5f);
    const float along = -eye.z;
    EXPECT_GT(spans.back().second, std::min(eye.y - along * std::tan(pitch - half), 2.0f) - 1e-3f);
    EXPECT_LT(spans.front().first, eye.y - (along + 0.5f) * std::tan(pitch + half));
  }
}

TEST_F(EffectsTest, ABlendBetweenEqualColoursEndsAtOnce) {
  auto& background = *object("Main Camera/Background").getComponent<Background_Color_Change>();
  const Color now = background.thisSpriteRenderer->color;
  background.backgroundColors = {now};
  background.thisTime = background.changeAfter + 1.0f;
  frames(1);
  EXPECT_EQ(background.thisSpriteRenderer->color, now);
  EXPECT_EQ(background.coroutineTime, 0.0f);
  // Towards another colour it moves a tenth of the way each frame.
  const Color target{0.0f, 0.0f, 0.0f, 1.0f};
  background.backgroundColors = {target};
  background.thisTime = background.changeAfter + 1.0f;
  frames(1);
  EXPECT_NEAR(background.thisSpriteRenderer->color.x, now.x * 0.9f, 1e-4f);
  frames(200);
  EXPECT_EQ(background.thisSpriteRenderer->color, target);
}

TEST_F(EffectsTest, TheSkyIsTheCameraClearInTheColourTheBackgroundBlendReached) {
  GameObject background = object("Main Camera/Background");
  EXPECT_FALSE(background.getComponent<SpriteRenderer>()->enabled()) << "the sprite itself is never drawn";
  auto& blend = *background.getComponent<Background_Color_Change>();
  const Color target = rgba255(200, 236, 246);
  blend.backgroundColors = {target};
  blend.thisTime = blend.changeAfter + 1.0f;
  const Camera& camera = *object("Main Camera").getComponent<Camera>();
  frames(3);
  const Color midway = blend.thisSpriteRenderer->color;
  EXPECT_NE(midway, target);
  // The clear is the blend's colour in the steps a screen shows.
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(camera.backgroundColor[c], midway[c], 0.5f / 255.0f);
    EXPECT_FLOAT_EQ(camera.backgroundColor[c] * 255.0f, std::round(camera.backgroundColor[c] * 255.0f));
  }
  EXPECT_EQ(camera.backgroundColor.w, 1.0f);
  // Once the blend is closer than a step, the clear stands still at the
  // target while the blend creeps on.
  int creeping = 0;
  for (int f = 0; f < 200; ++f) {
    frames(1);
    const Color gap = blend.thisSpriteRenderer->color - target;
    if (gap != Color(0.0f) && std::max({std::abs(gap.x), std::abs(gap.y), std::abs(gap.z)}) < 0.4f / 255.0f) {
      ++creeping;
      EXPECT_EQ(camera.backgroundColor, target);
    }
  }
  EXPECT_GT(creeping, 0);
  EXPECT_EQ(camera.backgroundColor, target);
}

TEST_F(EffectsTest, DiscsComeInColourBandsFromTheTopOfEveryTowerAndThePoleFollowsTheBall) {
  auto colourOf = [](GameObject disc, const char* tag) {
    for (GameObject part : disc.getComponent<Cheese_Behavior>()->parts())
      if (part.compareTag(tag)) return part.getComponent<MeshRenderer>()->material->color();
    return Color(-1.0f);
  };
  auto checkBands = [&] {
    const std::vector<GameObject> discs = object("Tower").children();
    ASSERT_EQ(int(discs.size()), tower().initialCheeses);
    for (std::size_t k = 0; k < discs.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(colourOf(discs[k], "Cheese"), tower_art::themeAt(int(k)).disc);
      const Color deadly = colourOf(discs[k], "Enemy");
      if (deadly.x >= 0.0f) {
        EXPECT_EQ(deadly, tower_art::kEnemy);
      }
    }
  };
  frames(tower().initialCheeses);
  checkBands();
  EXPECT_NE(tower_art::themeAt(tower_art::kDiscsPerTheme).disc, tower_art::themeAt(0).disc);
  EXPECT_EQ(tower_art::themeAt(tower_art::kDiscsPerTheme * tower_art::kThemeCount).disc, tower_art::themeAt(0).disc);
  // A reset starts the bands again at the top.
  Cheese_Spawner::resetTrigger = true;
  frames(1 + tower().initialCheeses);
  checkBands();

  // The pole eases to the tint of the band the ball is in, and back after a reset.
  const auto& pole = *object("Pole/Piece0").getComponent<MeshRenderer>();
  const float spacing = tower().distanceBetweenCheeses;
  EXPECT_EQ(pole.material->color(), tower_art::themeAt(0).pole);
  const glm::vec3 start = ball().position();
  ball().getComponent<Rigidbody>()->setKinematic(true);
  ball().setPosition({start.x, tower().initialYSpawn - spacing * (tower_art::kDiscsPerTheme - 0.5f), start.z});
  // The ease ends on the tint itself within a second and a half, not creeping
  // on below what a pixel shows.
  frames(90);
  EXPECT_EQ(pole.material->color(), tower_art::themeAt(tower_art::kDiscsPerTheme).pole);
  ball().setPosition(start);
  frames(90);
  EXPECT_EQ(pole.material->color(), tower_art::themeAt(0).pole);
}

}  // namespace
}  // namespace tower_test
