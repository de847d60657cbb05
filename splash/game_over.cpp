/*
 * Settles the best score in the store before filling the texts, so a score of 12 against a best of
 * 10 shows 12 in both; a tie writes nothing.
 */
#include "splash/game_over.h"

#include <string>

#include "platform/engine.h"
#include "shell/service.h"

namespace bg {

void gameOver::gameOverVoid() {
  SettingsStore& store = engine().store();
  if (store.getInt("highScore") < store.getInt("score")) {
    store.setInt("highScore", store.getInt("score"));
    store.save();
  }
  if (score) score->text = std::to_string(store.getInt("score"));
  if (Hscore) Hscore->text = std::to_string(store.getInt("highScore"));
  if (!Service::EditorMode) engine().host().call("show_Inter_Ad");
}

}  // namespace bg
