/*
 * Draws one of four colour themes at start, paints the shared materials with its first colour, and
 * later recolours splash marks from the same theme. start() also fills the entry list that
 * update() walks each frame, giving the levels the store records as unlocked their open look.
 */
#include "splash/chose_level.h"

#include "platform/engine.h"
#include "platform/ui.h"

namespace bg {

void choseLevel::start() {
  randomrcolor = {"color0", "color1", "color2", "color3"};
  const int drawn = engine().random().range(0, 4);
  SettingsStore& store = engine().store();
  // Only the key's presence is kept up; the theme is drawn either way.
  if (store.getString("color").size() <= 3) {
    // Six characters long, so the next start passes the length test and writes nothing.
    store.setString("color", "color0");
    store.save();
  }
  color = randomrcolor[std::size_t(drawn)];
  // The result is dereferenced at once, so each name listed above must be one that
  // gameManager::theme knows.
  mainColor = *gameManager::theme(color);
  if (textureMaterial) textureMaterial->setColor(mainColor[0]);
  if (splashMaterial) splashMaterial->setColor(mainColor[0]);
  checkLevelList();
}

void choseLevel::randomColor(GameObject splash, int ColorRandom) {
  if (ColorRandom < 0 || ColorRandom >= int(mainColor.size())) return;
  const Color c = mainColor[std::size_t(ColorRandom)];
  if (splash && splash.childCount() > 0) {
    // The mark's first child carries its picture: its renderer and those of its drops.
    GameObject first = splash.child(0);
    for (MeshRenderer* mesh : first.getComponentsInChildren<MeshRenderer>(true)) mesh->ownMaterial().setColor(c);
    for (SpriteRenderer* sprite : first.getComponentsInChildren<SpriteRenderer>(true))
      sprite->ownMaterial().setColor(c);
  }
  // Reached even when the splash is empty or has no child; only an index outside the theme skips
  // it.
  if (splashMaterial) splashMaterial->setColor(c);
}

void choseLevel::checkLevelList() { levels.assign(level.begin(), level.end()); }

void choseLevel::update() {
  const SettingsStore& store = engine().store();
  const std::array<const std::array<Sprite, 2>*, 4> sprites{&level0, &level1, &level2, &level3};
  const int selected = store.getInt("levelSelect");
  for (std::size_t i = 0; i < levels.size() && i < 4; ++i) {
    GameObject entry = levels[i];
    if (!entry) continue;
    const std::string key = "level" + std::to_string(i);
    // Entry 0 is open while "level0" reads 0; the others need exactly 1 under their key.
    const bool unlocked = i == 0 ? store.getInt(key) == 0 : store.getInt(key) == 1;
    // A locked entry is left as it is, not reset, so a selected but locked level never gets the
    // selected picture.
    if (!unlocked) continue;
    auto* image = entry.getComponent<Image>();
    if (image) image->sprite = (*sprites[i])[0];
    if (entry.childCount() > 0) entry.child(0).setActive(false);
    entry.setTag("level");
    // Replaces the plain open picture set above, so this must come after it.
    if (selected == int(i) && image) image->sprite = (*sprites[i])[1];
  }
}

}  // namespace bg
