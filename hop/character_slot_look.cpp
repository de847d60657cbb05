/*
 * Works out at each late update whether the slot is uncovered, a missing cover counting as
 * uncovered, and toggles its objects only on change.
 */
#include "hop/character_slot_look.h"

#include "hop/characters_ctrl.h"

namespace bg {

void CharacterSlotLook::lateUpdate() {
  const bool uncovered = !cover || !cover.activeSelf();
  if (look && look.activeSelf() != uncovered) look.setActive(uncovered);
  const CharactersCtrl* ctrl = characters.get();
  const bool inPlay = uncovered && ctrl && ctrl->selected() == character;
  if (selected && selected.activeSelf() != inPlay) selected.setActive(inPlay);
}

}  // namespace bg
