// The scene manager (loads by name and index, at the end of the frame or in the
// background, unknown scenes) and templates (listing, spawning).

#include "platform/engine.h"
#include "platform/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bg::GameObject;

// Records what it saw when it woke.
class Marker : public bg::Component {
  BG_COMPONENT(Marker)
 public:
  std::string nameAtAwake;
  glm::vec3 positionAtAwake{0.0f};
  bool parentAtAwake = false;
  int awakes = 0;
  // Copies what holds at this moment, so a test can tell a name or place set before awake() from
  // one set afterwards. The count shows a wake that came twice or not yet.
  void awake() override {
    ++awakes;
    nameAtAwake = gameObject().name();
    positionAtAwake = gameObject().position();
    parentAtAwake = gameObject().parent().alive();
  }
};

class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    engine.log().setSink([this](bg::LogLevel level, std::string_view text) {
      if (level == bg::LogLevel::Error) errors.emplace_back(text);
    });
    for (int i = 0; i < 3; ++i) {
      std::string name = "Level" + std::to_string(i);
      // The name is captured by value because the recipe runs at load time, long after this loop
      // variable is gone.
      engine.scenes().add(name, i, [name](bg::World& w) { w.create(name + "Root").addComponent<Marker>(); });
    }
    // Without an index this scene can be loaded only by name.
    engine.scenes().add("DevOnly", bg::SceneManager::kNoIndex, [](bg::World& w) { w.create("DevRoot"); });
    // Notes the load and how many objects the world holds at that moment, which fixes the place of
    // this callback within a load.
    engine.scenes().onLoaded = [this](const std::string& name, int index) {
      loaded.push_back(name + "#" + std::to_string(index));
      objectsAtLoad.push_back(engine.world().objectCount());
    };
  }

  // A search without a result gives a handle that is not alive, so this is simply false.
  bool present(std::string_view name) { return engine.world().find(name).alive(); }

  bg::Engine engine{bg::EngineConfig{}};
  std::vector<std::string> errors;
  std::vector<std::string> loaded;
  std::vector<std::size_t> objectsAtLoad;
};

TEST_F(Scenes, LoadByNameOrIndexReplacesTheSceneAtTheEndOfTheFrame) {
  // Loading through the engine takes effect before the call returns. Loading through the scene
  // manager, as below, only notes the request, and the next frame() carries it out at its end.
  ASSERT_TRUE(engine.loadScene("Level0"));
  EXPECT_TRUE(present("Level0Root"));
  EXPECT_EQ(engine.scenes().activeName(), "Level0");
  EXPECT_EQ(engine.scenes().activeIndex(), 0);

  ASSERT_TRUE(engine.scenes().load("Level1"));
  EXPECT_TRUE(present("Level0Root")) << "the load waits for the end of the frame";
  engine.frame();
  EXPECT_FALSE(present("Level0Root"));
  EXPECT_TRUE(present("Level1Root"));
  EXPECT_EQ(engine.scenes().activeIndex(), 1);

  ASSERT_TRUE(engine.scenes().load(2));
  engine.frame();
  EXPECT_TRUE(present("Level2Root"));
  EXPECT_EQ(engine.scenes().activeName(), "Level2");
  // Exactly the new root: nothing of the two earlier scenes is left.
  EXPECT_EQ(engine.world().objectCount(), 1u);

  ASSERT_TRUE(engine.scenes().load("DevOnly"));
  engine.frame();
  EXPECT_EQ(engine.scenes().activeIndex(), bg::SceneManager::kNoIndex);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level0#0", "Level1#1", "Level2#2", "DevOnly#-1"}));
  // The callback comes between the old scene's end and the new one's build.
  EXPECT_EQ(objectsAtLoad, (std::vector<std::size_t>{0, 0, 0, 0}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Scenes, UnknownSceneIsNamedInAnErrorAndTheCurrentSceneGoesOn) {
  ASSERT_TRUE(engine.loadScene("Level0"));
  EXPECT_FALSE(engine.scenes().load("Nowhere"));
  EXPECT_FALSE(engine.scenes().load(7));
  // This value marks a scene without an index and is not a key to look up, so it does not find
  // "DevOnly", which was added with it.
  EXPECT_FALSE(engine.scenes().load(bg::SceneManager::kNoIndex));
  EXPECT_EQ(engine.scenes().loadInBackground("Elsewhere"), nullptr);
  EXPECT_FALSE(engine.loadScene("Never"));
  // Two frames give a wrongly accepted request, including a background one, the time to take
  // effect before the scene is checked.
  engine.frame();
  engine.frame();
  EXPECT_TRUE(present("Level0Root"));
  EXPECT_EQ(engine.scenes().activeName(), "Level0");
  // One error per failed call, in call order: the two names and indices come first, then
  // "Elsewhere" at 3 and "Never" at 4.
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_NE(errors[0].find("\"Nowhere\""), std::string::npos);
  EXPECT_NE(errors[0].find("\"Level0\" goes on"), std::string::npos);
  EXPECT_NE(errors[1].find("build index 7"), std::string::npos);
  EXPECT_NE(errors[3].find("\"Elsewhere\""), std::string::npos);
  EXPECT_NE(errors[4].find("\"Never\""), std::string::npos);
}

TEST_F(Scenes, BackgroundLoadCompletesOnALaterFrame) {
  ASSERT_TRUE(engine.loadScene("Level0"));
  engine.frame();
  // The returned object is shared with the load and updated by it: not done when asked, strictly
  // between 0 and 1 after one frame, done and exactly 1 after the second. The old scene stays
  // until that second frame. An unknown name gives null instead.
  auto progress = engine.scenes().loadInBackground("Level1");
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(progress->isDone);
  engine.frame();
  EXPECT_FALSE(progress->isDone);
  EXPECT_TRUE(present("Level0Root")) << "not in the frame it was asked";
  EXPECT_GT(progress->progress, 0.0f);
  EXPECT_LT(progress->progress, 1.0f);
  engine.frame();
  EXPECT_TRUE(progress->isDone);
  EXPECT_EQ(progress->progress, 1.0f);
  EXPECT_TRUE(present("Level1Root"));
  EXPECT_FALSE(present("Level0Root"));
}

TEST_F(Scenes, TimeScaleAndGravityOutliveLoadsAndNewObjectsStartNextFrame) {
  ASSERT_TRUE(engine.loadScene("Level0"));
  engine.time().setTimeScale(0.5f);
  engine.setGravity3d({0.0f, -3.0f, 0.0f});
  engine.scenes().load("Level1");
  engine.frame();
  // Time scale and gravity belong to the engine and not to the scene, so replacing the scene
  // leaves them as they were set.
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  EXPECT_EQ(engine.gravity3d(), glm::vec3(0.0f, -3.0f, 0.0f));
  auto* marker = engine.world().find("Level1Root").getComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->awakes, 1);
  // The scene was built at the end of the frame, which woke its objects; their start belongs to
  // the following frame.
  EXPECT_FALSE(marker->started());
  engine.frame();
  EXPECT_TRUE(marker->started());
}

// ---------------------------------------------------------------------------
// Templates

class TemplatesTest : public Scenes {
 protected:
  // Registers the paths with the two ball templates apart from each other, so a list in
  // registration order differs from a sorted or grouped one.
  TemplatesTest() {
    bg::Templates& t = engine.templates();
    t.add("Prefab/Balls/Red", [](bg::World& w) {
      GameObject root = w.create("Red");
      // This local offset is what a spawn without a given position must keep.
      root.setLocalPosition({1.0f, 0.0f, 0.0f});
      // The child gets its component before the root does, and the root's comes last, so a wake at
      // the moment of adding would run before the clone has its final name and place.
      w.create("Glow", root).addComponent<Marker>();
      root.addComponent<Marker>();
      return root;
    });
    t.add("Prefab/Characters/Eye", [](bg::World& w) { return w.create("Eye"); });
    t.add("Prefab/Balls/Blue", [](bg::World& w) { return w.create("Blue"); });
    t.add("Effects/Spark", [](bg::World& w) { return w.create("Spark"); });
  }
};

TEST_F(TemplatesTest, ListByPrefixInRegistrationOrder) {
  bg::Templates& t = engine.templates();
  EXPECT_EQ(t.list("Prefab/Balls/"), (std::vector<std::string>{"Prefab/Balls/Red", "Prefab/Balls/Blue"}));
  EXPECT_EQ(t.list("Prefab/"),
            (std::vector<std::string>{"Prefab/Balls/Red", "Prefab/Characters/Eye", "Prefab/Balls/Blue"}));
  // The empty prefix matches all four paths.
  EXPECT_EQ(t.list("").size(), 4u);
  EXPECT_TRUE(t.list("Sounds/").empty());
  // Registering a path again replaces its recipe and keeps its place.
  t.add("Prefab/Balls/Red", [](bg::World& w) { return w.create("Crimson"); });
  EXPECT_EQ(t.list("Prefab/Balls/").front(), "Prefab/Balls/Red");
  EXPECT_EQ(t.spawn(engine.world(), "Prefab/Balls/Red").name(), "Crimson(Clone)");
  EXPECT_TRUE(t.has("Effects/Spark"));
  // Asks for a whole path, so the folder part alone is not found, whereas list() matches by
  // prefix.
  EXPECT_FALSE(t.has("Effects"));
}

TEST_F(TemplatesTest, SpawnPlacesTheCloneAndRunsItsMomentsBeforeReturning) {
  GameObject holder = engine.world().create("Holder");
  // Away from the origin, so that world and local positions of a child differ.
  holder.setPosition({0.0f, 10.0f, 0.0f});
  glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The position is given in world space: under a holder at (0, 10, 0) the clone still ends up at
  // (5, 5, 5).
  GameObject clone = engine.templates().spawn(engine.world(), "Prefab/Balls/Red", {5.0f, 5.0f, 5.0f}, turn, holder);
  ASSERT_TRUE(clone.alive());
  EXPECT_EQ(clone.name(), "Red(Clone)");
  EXPECT_EQ(clone.parent(), holder);
  EXPECT_LT(glm::length(clone.position() - glm::vec3(5.0f, 5.0f, 5.0f)), 1e-4f);
  // A quaternion and its negative are the same rotation, so the dot product may come out near 1 or
  // near -1; the absolute value accepts both.
  EXPECT_GT(std::abs(glm::dot(clone.rotation(), turn)), 0.9999f);
  ASSERT_EQ(clone.childCount(), 1u);
  EXPECT_EQ(clone.child(0).name(), "Glow") << "only the root is renamed";

  auto* root = clone.getComponent<Marker>();
  auto* glow = clone.child(0).getComponent<Marker>();
  ASSERT_TRUE(root && glow);
  EXPECT_EQ(root->awakes, 1);
  EXPECT_EQ(glow->awakes, 1);
  EXPECT_TRUE(root->isActiveAndEnabled());
  // The moments saw the finished clone: its name, its place, its parent.
  EXPECT_EQ(root->nameAtAwake, "Red(Clone)");
  EXPECT_LT(glm::length(root->positionAtAwake - glm::vec3(5.0f, 5.0f, 5.0f)), 1e-4f);
  EXPECT_TRUE(root->parentAtAwake);

  // Without a place the template keeps its own local placement.
  GameObject plain = engine.templates().spawn(engine.world(), "Prefab/Balls/Red", holder);
  EXPECT_EQ(plain.localPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  // The holder's (0, 10, 0) plus the template's own offset (1, 0, 0).
  EXPECT_EQ(plain.position(), glm::vec3(1.0f, 10.0f, 0.0f));
}

TEST_F(TemplatesTest, SpawnUnderAnInactiveParentWaitsForActivation) {
  GameObject shelf = engine.world().create("Shelf");
  shelf.setActive(false);
  // The clone is built and returned at once, but its awake() is held back while the parent is
  // inactive.
  GameObject clone = engine.templates().spawn(engine.world(), "Prefab/Balls/Red", shelf);
  auto* marker = clone.getComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->awakes, 0);
  shelf.setActive(true);
  // Activation wakes the clone within the call, without a frame in between, and the clone already
  // has its final name.
  EXPECT_EQ(marker->awakes, 1);
  EXPECT_EQ(marker->nameAtAwake, "Red(Clone)");
}

TEST_F(TemplatesTest, UnknownTemplateGivesAnEmptyHandleAndAnError) {
  GameObject none = engine.templates().spawn(engine.world(), "Prefab/Balls/Green");
  EXPECT_FALSE(none.alive());
  // The overload with a placement must fail in the same way as the short one, so each of the two
  // calls adds one error.
  GameObject none2 = engine.templates().spawn(engine.world(), "Prefab/Balls/Green", glm::vec3(0.0f),
                                              glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(none2.alive());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no template at \"Prefab/Balls/Green\""), std::string::npos);
  // A failed spawn leaves no half-made object behind.
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(TemplatesTest, SpawnDuringASceneBuildWakesWithTheScene) {
  engine.scenes().add("WithSpawn", 5, [&](bg::World& w) {
    // Outside a scene build, spawn() wakes the clone before it returns. Here the clone joins the
    // objects of the scene being built, and they wake once the recipe has finished.
    GameObject clone = w.engine().templates().spawn(w, "Prefab/Balls/Red");
    EXPECT_EQ(clone.getComponent<Marker>()->awakes, 0) << "the scene's batch is still open";
    w.create("After");
  });
  ASSERT_TRUE(engine.loadScene("WithSpawn"));
  auto* marker = engine.world().find("Red(Clone)").getComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  // Woken once by the time loadScene() returns: the wait inside the build neither loses the wake
  // nor doubles it.
  EXPECT_EQ(marker->awakes, 1);
}

}  // namespace
