/*
 * Labels each registered scene with its game and condenses the list into one line of text.
 * listScenes sorts the scene manager's listing and takes each label from gameOf; sceneSummary
 * folds level numbers into a range only where they stand next to each other in ascending order, so
 * its result depends on the order it is given.
 */
#include "app/scene_list.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

#include "platform/operations.h"
#include "platform/scene_manager.h"

namespace bg {

namespace {

// The first scene of every game and their other scenes, by their fixed names.
struct GameScene {
  std::string_view name;
  std::string_view game;
};
constexpr GameScene kGameScenes[] = {
    {"Mainmenu", "the hub"},
    {"game3", "the hop game"},
    {"Main", "the tower game"},
    {"game2", "the splash game"},
    {"Menu", "the road ball game"},
    {"Game", "the road ball game"},
    {"MainMenu1", "the tilt maze game"},
    {"LevelSelection", "the tilt maze game"},
};
constexpr std::string_view kMazeLevel = "a tilt maze level";
constexpr int kMazeLevels = 50;

std::optional<int> mazeLevel(std::string_view name) {
  // Only plain level numbers: "07" or "+7" are not level scene names.
  if (name.empty() || name[0] == '0' || name.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::optional<int> n = parseInt(name);
  if (!n || *n < 1 || *n > kMazeLevels) return std::nullopt;
  return n;
}

std::string gameOf(std::string_view name) {
  for (const GameScene& s : kGameScenes)
    if (s.name == name) return std::string(s.game);
  if (mazeLevel(name)) return std::string(kMazeLevel);
  return "a developer scene";
}

}  // namespace

std::vector<SceneEntry> listScenes(const SceneManager& scenes) {
  std::vector<SceneManager::Listing> all = scenes.list();
  // Scenes without a build index compare as INT_MAX and so go last; the stable sort keeps equal
  // ones in the manager's order.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    const int ia = a.buildIndex == SceneManager::kNoIndex ? INT_MAX : a.buildIndex;
    const int ib = b.buildIndex == SceneManager::kNoIndex ? INT_MAX : b.buildIndex;
    return ia < ib;
  });
  std::vector<SceneEntry> out;
  for (const auto& s : all) out.push_back({s.name, gameOf(s.name)});
  return out;
}

std::string sceneSummary(const std::vector<SceneEntry>& scenes) {
  std::string out;
  auto add = [&](const std::string& item) {
    if (!out.empty()) out += ", ";
    out += item;
  };
  for (std::size_t i = 0; i < scenes.size();) {
    // A run of consecutive level numbers.
    std::size_t end = i;
    // Levels 1, 2, 3, 5 give "1 to 3" and then 5 as a plain item. A name that is no level yields
    // an empty optional, which never equals last + 1, so it ends the run.
    if (auto first = mazeLevel(scenes[i].name)) {
      int last = *first;
      while (end + 1 < scenes.size() && mazeLevel(scenes[end + 1].name) == last + 1) ++end, ++last;
      // A single level is no range and takes the ordinary form below.
      if (end > i) {
        add(scenes[i].name + " to " + scenes[end].name + " (the tilt maze game's levels)");
        i = end + 1;
        continue;
      }
    }
    add(scenes[i].name + " (" + scenes[i].game + ")");
    ++i;
  }
  return out;
}

}  // namespace bg
