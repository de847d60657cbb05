/*
 * Links the shop's buttons, the saved ownership and the ball's picture through one shared
 * character index. Start collects the buttons, attaches the listeners and then restores what is
 * owned. A purchase unlocks the character, records it in the store and takes the price from the
 * controller's static coins.
 */
#include "tower/shop_manager.h"

#include "platform/engine.h"
#include "tower/character_shop.h"
#include "tower/game_controller.h"

namespace bg {

namespace {

Button* buttonOf(GameObject o) { return o ? o.getComponent<Button>() : nullptr; }

}  // namespace

void Shop_Manager::start() {
  GameObject grid = gameObject();
  const std::size_t n = grid.childCount();
  CharacterButtons.assign(n, Ref<Button>());
  LockButtons.assign(n, Ref<Button>());
  for (std::size_t i = 0; i < n; ++i) CharacterButtons[i] = buttonOf(grid.child(i));
  for (std::size_t i = 0; i < n; ++i) {
    GameObject character = grid.child(i);
    LockButtons[i] = buttonOf(character.childCount() > 0 ? character.child(0) : GameObject());
  }
  // The listeners hold this reference and test it, so a press after the shop is gone does nothing.
  Ref<Shop_Manager> self(this);
  for (std::size_t k = 0; k < n; ++k)
    if (Button* b = CharacterButtons[k].get())
      b->addListener([self, k] {
        if (self) self->SetPlayerSprite(int(k));
      });
  for (std::size_t j = 0; j < n; ++j)
    if (Button* b = LockButtons[j].get())
      b->addListener([self, j] {
        if (self) self->TryPurchaseCharacter(int(j));
      });
  SettingsStore& store = engine().store();
  // Character 0 is owned from the first visit; writing it before the loop lets the loop unlock it
  // like the others.
  store.setInt(shopKey(0), 1);
  for (std::size_t i = 0; i < n; ++i)
    if (store.getInt(shopKey(int(i)), 0) == 1) unlock(int(i));
}

void Shop_Manager::unlock(int i) {
  // Removing the lock also removes the button that starts a purchase, so an owned character is not
  // sold twice.
  if (GameObject lock = LockButtons[std::size_t(i)].gameObject()) destroy(lock);
  if (GameObject button = CharacterButtons[std::size_t(i)].gameObject())
    if (auto* image = button.getComponent<Image>(); image && std::size_t(i) < CharacterSprites.size())
      image->sprite = CharacterSprites[std::size_t(i)];
}

void Shop_Manager::SetPlayerSprite(int i) {
  // Index i must name a button; a missing picture only skips the sprite change, and the ring still
  // moves.
  if (i < 0 || std::size_t(i) >= CharacterButtons.size()) return;
  if (SpriteRenderer* ball = Player.get(); ball && std::size_t(i) < CharacterSprites.size())
    ball->sprite = CharacterSprites[std::size_t(i)];
  GameObject button = CharacterButtons[std::size_t(i)].gameObject();
  if (selectionCircle && button) {
    selectionCircle.setParent(button, true);
    selectionCircle.setLocalPosition(glm::vec3(0.0f));
    if (auto* rect = selectionCircle.getComponent<RectTransform>()) rect->anchoredPosition = glm::vec2(0.0f);
  }
}

void Shop_Manager::TryPurchaseCharacter(int i) {
  if (i < 0 || std::size_t(i) >= CharacterButtons.size()) return;
  GameObject button = CharacterButtons[std::size_t(i)].gameObject();
  auto* character = button ? button.getComponent<Character_Shop>() : nullptr;
  if (!character) return;
  const int price = character->price;
  // Coins equal to the price are enough: 50 coins buy a price of 50 and leave 0.
  if (Game_Controller::COINS < price) return;
  unlock(i);
  engine().store().setInt(shopKey(i), 1);
  Game_Controller::COINS -= price;
  // Set after the subtraction, so the controller stores the reduced count.
  Game_Controller::saveTrigger = true;
}

}  // namespace bg
