#pragma once
// What the games add to the bridge: the video rewards that land inside a game
// (orders 5, 7 and 11). A game registers its reward when it registers its
// content; the shell cannot reach a game's statics itself, since the games are
// built on the shell. The hooks live with the engine, as one of its subsystems.

#include <functional>
#include <map>

#include "platform/engine.h"

namespace bg {

class Service;

class GameHooks final : public Subsystem {
 public:
  using Reward = std::function<void(Service&)>;

  void setVideoReward(int order, Reward reward) { videoRewards_[order] = std::move(reward); }
  // The reward a game registered for an order number, or null.
  const Reward* videoReward(int order) const;

 private:
  std::map<int, Reward> videoRewards_;
};

// The engine's game hooks, added on first use.
GameHooks& gameHooks(Engine& engine);

}  // namespace bg
