// The scene list of the command line: ordered as the build has them, each with
// its game, and the maze's numbered levels shortened in the summary.
#include "app/scene_list.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/scene_manager.h"

namespace bg {
namespace {

TEST(SceneList, OrdersByBuildIndexNamesTheGamesAndShortensLevelRuns) {
  Log log;
  SceneManager scenes(log);
  auto none = [](World&) {};
  scenes.add("Devtool", SceneManager::kNoIndex, none);
  scenes.add("game3", 55, none);
  scenes.add("Mainmenu", 0, none);
  for (int level = 1; level <= 50; ++level) scenes.add(std::to_string(level), level + 1, none);
  scenes.add("MainMenu1", 52, none);
  scenes.add("51", 60, none);  // not a maze level

  const std::vector<SceneEntry> list = listScenes(scenes);
  ASSERT_EQ(list.size(), 55u);
  EXPECT_EQ(list[0].name, "Mainmenu");
  EXPECT_EQ(list[0].game, "the hub");
  EXPECT_EQ(list[1].name, "1");
  EXPECT_EQ(list[1].game, "a tilt maze level");
  EXPECT_EQ(list[51].name, "MainMenu1");
  EXPECT_EQ(list[52].name, "game3");
  EXPECT_EQ(list[52].game, "the hop game");
  EXPECT_EQ(list[53].game, "a developer scene");  // "51"
  EXPECT_EQ(list[54].name, "Devtool");            // no build index: last

  EXPECT_EQ(sceneSummary(list),
            "Mainmenu (the hub), 1 to 50 (the tilt maze game's levels), MainMenu1 (the tilt maze game), "
            "game3 (the hop game), 51 (a developer scene), Devtool (a developer scene)");
  // A single level stays as it is.
  EXPECT_EQ(sceneSummary({{"7", "a tilt maze level"}}), "7 (a tilt maze level)");
}

}  // namespace
}  // namespace bg
