/*
 * Looks up the video rewards by order number and creates their holder in the engine on first
 * request.
 */
#include "shell/game_hooks.h"

namespace bg {

const GameHooks::Reward* GameHooks::videoReward(int order) const {
  auto it = videoRewards_.find(order);
  // An empty function registered for an order counts as no reward.
  return it != videoRewards_.end() && it->second ? &it->second : nullptr;
}

GameHooks& gameHooks(Engine& engine) {
  if (GameHooks* hooks = engine.subsystem<GameHooks>()) return *hooks;
  auto hooks = std::make_unique<GameHooks>();
  // Taken before the move below, which leaves hooks null.
  GameHooks& ref = *hooks;
  engine.addSubsystem(std::move(hooks));
  return ref;
}

}  // namespace bg
