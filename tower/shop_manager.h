#pragma once
// Shop_Manager: the tower game's character shop. Its direct children are the
// character buttons, in character order; each one's first child is its lock
// button, priced in the tower's coins. A lock press buys the character when the
// coins suffice (saved under "SHOP" + index); a press on an owned character
// puts its picture on the ball and moves the selection ring to it (not saved).

#include <string>
#include <vector>

#include "platform/scene_graph.h"
#include "platform/sprite.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace bg {

class Shop_Manager : public Component {
  BG_COMPONENT(Shop_Manager)
 public:
  Ref<SpriteRenderer> Player;          // the ball's picture
  std::vector<Sprite> CharacterSprites;  // picture i of character i
  GameObject selectionCircle;
  std::vector<Ref<Button>> CharacterButtons;  // built at start
  std::vector<Ref<Button>> LockButtons;

  static std::string shopKey(int index) { return "SHOP" + std::to_string(index); }

  void start() override;
  void SetPlayerSprite(int i);
  void TryPurchaseCharacter(int i);

 private:
  void unlock(int i);
};

}  // namespace bg
