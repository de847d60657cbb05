#pragma once
// The pickups of a maze level: diamonds the ball collects (each adds one to
// the stored "diamondCoins" about 0.3 seconds after the touch), diamonds that
// show only by chance, and the diamond wallet.

#include "platform/scene_graph.h"

namespace bg {

class QGetDiamond : public Component {
  BG_COMPONENT(QGetDiamond)
 public:
  bool taken = false;
  int _Coin = 0;
  float collectSeconds = 0.3f;

  void onTriggerBegin(const Contact& c) override;

 private:
  Routine collect();
};

class QDiamond_Appearance : public Component {
  BG_COMPONENT(QDiamond_Appearance)
 public:
  int appearanceChance = 100;  // percent

  void start() override;
};

class QDiamondCoins : public Component {
  BG_COMPONENT(QDiamondCoins)
 public:
  static inline Ref<QDiamondCoins> Instance;
  static constexpr const char* dia_COINS = "diamondCoins";

  int initialCoins = 0;
  int currentCoins = 0;

  int _DiamondCoins() const { return currentCoins; }
  void set_DiamondCoins(int value);
  void AddCoins(int amount);

  void awake() override;
  void onDestroy() override;
  void start() override;
};

}  // namespace bg
