#pragma once
// The numbers the maze's scenes share: where the levels sit among the scenes,
// the pages of the level select, the gravity of the board, and the angle clamp
// that holds the board within its tilt.

#include <glm/glm.hpp>

#include <optional>
#include <string>

#include "shell/names.h"

namespace bg::maze {

// Scenes: the maze's menu, the fifty levels (level n at build index n + 1) and
// the level select.
inline constexpr int kMenuIndex = 1;
inline constexpr int kLevelCount = 50;
inline constexpr int kFirstLevelIndex = 2;
inline constexpr int kLastLevelIndex = kFirstLevelIndex + kLevelCount - 1;  // 51
inline constexpr int kLevelSelectionIndex = 52;
inline constexpr const char* kMenuScene = names::kMazeMenuScene;
inline constexpr const char* kLevelSelectionScene = names::kMazeLevelSelectScene;
inline constexpr const char* kHubScene = names::kHubScene;

// Store keys.
inline constexpr const char* kDiamondsKey = "diamondCoins";
inline constexpr const char* kPageKey = "PageNumber";
inline constexpr const char* kBannerKey = "Banner";

// Gravity: strong while the ball is on the board, weaker in the air, and the
// collection's own once the player leaves the maze.
inline constexpr glm::vec3 kBoardGravity{0.0f, -100.0f, 0.0f};
inline constexpr glm::vec3 kAirGravity{0.0f, -29.43f, 0.0f};
inline constexpr glm::vec3 kHubGravity{0.0f, -30.0f, 0.0f};

// Level pages of ten; five pages hold the fifty levels.
inline constexpr int kLevelsPerPage = 10;
inline constexpr int kPageCount = (kLevelCount + kLevelsPerPage - 1) / kLevelsPerPage;
inline constexpr float kPageWidth = 2000.0f;

// The page a level's scene lies on, by its build index; none outside the levels.
std::optional<int> pageOfBuildIndex(int buildIndex);
// The page buttons go round: past the last page comes the first, and back.
int nextPage(int page);
int previousPage(int page);
// Where the strip of pages stands when `page` shows (page 1 at 0).
float pageSlideTarget(int page);
// The level number of a level scene's name ("7" -> 7); none for other names.
std::optional<int> levelOfScene(const std::string& name);

// Holds an angle in degrees (as Euler angles report it, in [0, 360)) within
// [min, max]; beyond it, the nearer bound by the shortest way round.
float clampAngle(float angle, float min, float max);

}  // namespace bg::maze
