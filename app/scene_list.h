#pragma once
// The scenes a player can start in, each with the game it belongs to, for
// --scene, --list-scenes and --help.

#include <string>
#include <vector>

namespace bg {

class SceneManager;

struct SceneEntry {
  std::string name;
  std::string game;  // "the hub", "the hop game", ...; "a developer scene" for the rest
};

// The registered scenes, ordered by build index, the ones without one last.
std::vector<SceneEntry> listScenes(const SceneManager& scenes);

// "Mainmenu (the hub), game3 (the hop game), ..."; runs of numbered maze
// levels are shortened to "1 to 50 (the tilt maze game's levels)".
std::string sceneSummary(const std::vector<SceneEntry>& scenes);

}  // namespace bg
