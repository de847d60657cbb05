#pragma once
// The maze's bots, on with --bot (Engine::botPlays). They play only through
// the input a player gives: taps on the buttons where they are on the screen,
// and in a level a finger dragged across the screen to tilt the board.
//
// MazeBot follows the solver's way through the level: it aims the ball at
// the end of the straight stretch it is on, with a speed it can brake from
// before the turn, works out the tilt that gives the ball that speed, and
// drags the finger by as much as the board turns for that tilt. On a lift it
// keeps the ball on the platform until the ride is over. It presses Next after
// a win and Restart after a loss, and gives up a level it cannot finish in a
// minute (back to the levels).
//
// MazeMenuBot, in the menu and the level select, presses Play and then the
// last open level, turning the pages to it.

#include <vector>

#include "maze/level_map.h"
#include "maze/level_solver.h"
#include "platform/scene_graph.h"

namespace bg {

class MazeBot : public Component {
  BG_COMPONENT(MazeBot)
 public:
  maze::LevelMap map;
  std::vector<maze::PathStep> path;
  float cell = 2.0f;
  GameObject board;
  GameObject ball;
  float topSpeed = 5.0f;    // world units per second on a long stretch
  float braking = 7.0f;     // world units per second squared it plans to brake with
  float giveUpAfter = 120.0f;

  void update() override;

 private:
  void steer();
  void dragBy(glm::vec2 pixels);
  void release();
  int stepOfBall() const;

  bool fingerDown_ = false;
  glm::vec2 finger_{0.0f};
  int step_ = 0;  // the path step the ball was last seen on
  float idle_ = 0.0f;
  float playing_ = 0.0f;
  bool reported_ = false;
};

class MazeMenuBot : public Component {
  BG_COMPONENT(MazeMenuBot)
 public:
  void update() override;

 private:
  float idle_ = 0.0f;
};

// Presses a user-interface button where it is on the screen; false when it
// cannot be pressed now.
bool tapOnScreen(Component& from, GameObject button);

}  // namespace bg
