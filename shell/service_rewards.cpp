// The rewards of rewarded videos and of the rating prompt, chosen by the
// pending order numbers when the host answers "true".
//
//   video 1    the hub's coins +500
//   video 5    the tilt maze game's diamonds     } registered by the game that
//   video 7    the tower game's coins            } owns them (game_hooks.h);
//   video 11   the hop game's character unlock   } skipped while it is not built
//   rating 1   the hub's coins +5000
//   rating 2   the splash game unlocks for good (record flag 6)
//   any other  nothing
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include "platform/engine.h"
#include "shell/game_hooks.h"
#include "shell/global_value.h"
#include "shell/plumio_mainmenu.h"
#include "shell/service.h"

namespace bg {

namespace {

struct GameVideoReward {
  int order;
  std::string_view game;
  std::string_view reward;
};

constexpr std::array kGameVideoRewards{
    GameVideoReward{5, "tilt maze", "5 diamonds"},
    GameVideoReward{7, "tower", "20 tower coins"},
    GameVideoReward{11, "hop", "a character"},
};

// Coins never wrap past the int range: a reward at the top saturates.
void addCoins(SettingsStore& store, int amount) {
  std::int64_t sum = std::int64_t(GlobalValue::Coin(store)) + amount;
  GlobalValue::setCoin(store, int(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
}

void creditVideo(Service& s, int order) {
  if (order == 1) {
    addCoins(s.engine().store(), 500);
    return;
  }
  for (const GameVideoReward& row : kGameVideoRewards) {
    if (row.order != order) continue;
    if (const GameHooks::Reward* reward = gameHooks(s.engine()).videoReward(order)) (*reward)(s);
    else s.engine().log().infof("bridge: video reward {} ({}) belongs to the {} game, which is not built; skipped",
                                order, row.reward, row.game);
    return;
  }
}

void creditRating(Service& s, int order) {
  if (order == 1) {
    addCoins(s.engine().store(), 5000);
  } else if (order == 2) {
    // The player has rated: the unlock holds even when the hub is not the
    // scene that takes the answer; only the lock there is hidden at once.
    if (auto* hub = s.gameObject().getComponent<plumioMainmenu>(); hub && hub->Game4Lock)
      hub->Game4Lock.setActive(false);
    std::vector<int>& flags = GlobalValue::TheRecordNumber;
    if (flags.size() < GlobalValue::kRecordCount) flags.resize(GlobalValue::kRecordCount, 0);
    flags[GlobalValue::kSplashUnlocked] = 1;
    GlobalValue::SaveTheRecordNumber(s.engine().store());
  }
}

// A bool answer, or nothing changes.
std::optional<bool> boolAnswer(Service& s, std::string_view callback, std::string_view text) {
  std::optional<bool> value = parseBool(text);
  if (!value) s.engine().log().warningf("bridge: {}({}) is neither true nor false; ignored", callback, quotedExcerpt(text));
  return value;
}

}  // namespace

void Service::GetVideoCallback(std::string str) {
  if (!boolAnswer(*this, "GetVideoCallback", str).value_or(false)) return;
  creditVideo(*this, order_num1);
  order_num1 = kNoOrder;
}

void Service::GetCmCallback(std::string str) {
  if (!boolAnswer(*this, "GetCmCallback", str).value_or(false)) return;
  creditRating(*this, order_num2);
  order_num2 = kNoOrder;
  CallCommentAppeared();
}

}  // namespace bg
