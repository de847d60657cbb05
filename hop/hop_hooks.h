#pragma once
// The hop game's hooks in the shell: the reward of video order 11.
namespace bg {

class Engine;

// Video 11 answered "true": the hop menu found by the bridge unlocks a character.
void registerHopHooks(Engine& engine);

}  // namespace bg
