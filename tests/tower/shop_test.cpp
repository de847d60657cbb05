// The character shop: owned and locked characters, prices, buying and saving,
// and the selection that lives only as long as the scene.
#include "tests/tower/tower_fixture.h"

#include "tower/character_shop.h"
#include "tower/shop_manager.h"

namespace tower_test {
namespace {

class ShopTest : public TowerTest {
 protected:
  // SetShop only starts the change; the state reads SHOP once its sequence has run, so the check
  // also catches too short a wait. A failure here returns from this helper, not from the test.
  void openShop() {
    controller().SetShop();
    frames(120);  // both fades
    ASSERT_EQ(Game_Controller::gameState, Game_Controller::GameState::SHOP);
  }
  GameObject character(int i) {
    return object("Game Controller _ Canvas/shopPrefab/Characters/Character" + std::to_string(i));
  }
  Shop_Manager& shop() { return *object("Game Controller _ Canvas/shopPrefab/Characters").getComponent<Shop_Manager>(); }
  // Reads ownership from the scene rather than the store: a character counts as locked while its
  // Lock child is found alive.
  bool locked(int i) { return character(i).findChild("Lock").alive(); }
  // Usable only while the lock is still there, since the button is reached through it.
  void pressLock(int i) { ASSERT_TRUE(character(i).findChild("Lock").getComponent<Button>()->press()); }
  const Sprite& ballPicture() { return ball().findChild("Face").getComponent<SpriteRenderer>()->sprite; }
};

TEST_F(ShopTest, ANewInstallOwnsTheFirstCharacterAndShowsThePricesOfTheOthers) {
  loadMain();
  openShop();
  EXPECT_EQ(engine.store().getInt("SHOP0"), 1);
  EXPECT_FALSE(locked(0));
  for (int i = 1; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(locked(i));
    const int price = character(i).getComponent<Character_Shop>()->price;
    EXPECT_GT(price, 0);
    EXPECT_EQ(character(i).findChild("Lock/Price").getComponent<Text>()->text, std::to_string(price));
  }
}

TEST_F(ShopTest, ExactCoinsBuyOneCoinLessDoesNotAndTheCoinsAreSavedNextFrame) {
  loadMain();
  openShop();
  const int price = character(2).getComponent<Character_Shop>()->price;
  // One coin short is the tightest refusal; the exact price below is the tightest purchase.
  Game_Controller::COINS = price - 1;
  pressLock(2);
  frames(1);
  EXPECT_TRUE(locked(2));
  // A refused purchase leaves no key at all, not a key holding 0.
  EXPECT_FALSE(engine.store().hasKey("SHOP2"));
  Game_Controller::COINS = price;
  pressLock(2);
  EXPECT_EQ(engine.store().getInt("SHOP2"), 1);  // at once
  EXPECT_EQ(Game_Controller::COINS, 0);
  EXPECT_FALSE(engine.store().hasKey("COINS"));
  frames(1);
  // The fallback of -1 tells a saved balance of 0 from a key that was not written.
  EXPECT_EQ(engine.store().getInt("COINS", -1), 0);  // the controller's next pass
  EXPECT_FALSE(locked(2));
  EXPECT_EQ(character(2).getComponent<Image>()->sprite, shop().CharacterSprites[2]);
  // Buying does not select; a press on the character does.
  EXPECT_NE(ballPicture(), shop().CharacterSprites[2]);
  ASSERT_TRUE(character(2).getComponent<Button>()->press());
  EXPECT_EQ(ballPicture(), shop().CharacterSprites[2]);
  EXPECT_EQ(shop().selectionCircle.parent(), character(2));
  EXPECT_EQ(shop().selectionCircle.localPosition(), glm::vec3(0.0f));
}

TEST_F(ShopTest, ABoughtCharacterStaysOwnedAfterAReloadWhileTheBallShowsTheScenesPicture) {
  // Written before the scene loads, so the shop finds it as a purchase from an earlier run.
  engine.store().setInt("SHOP3", 1);
  loadMain();
  // Kept as a copy, because ballPicture returns a reference into a ball that the reload below
  // replaces.
  const Sprite scenePicture = ballPicture();
  openShop();
  EXPECT_FALSE(locked(3));
  EXPECT_TRUE(locked(4));
  EXPECT_EQ(character(3).getComponent<Image>()->sprite, shop().CharacterSprites[3]);
  ASSERT_TRUE(character(3).getComponent<Button>()->press());
  ASSERT_TRUE(engine.loadScene("Main"));
  frames(1);
  EXPECT_EQ(ballPicture(), scenePicture);
}

}  // namespace
}  // namespace tower_test
