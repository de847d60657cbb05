#pragma once
// The maze's hooks in the shell: the reward of video order 5.
namespace bg {

class Engine;

// Video 5 answered "true": five diamonds, shown at once on a level's screen.
void registerMazeHooks(Engine& engine);

}  // namespace bg
