#pragma once
// CharacterSlotLook: what a slot of the character panel shows besides what
// the menu sets. The menu uncovers an earned slot (it hides the slot's lock
// cover and turns its face into the character's white silhouette); this shows
// the character in its play colours over that face once uncovered, and marks
// the slot of the character in play. Purely visual: it reads the scene and
// the chosen character, and changes nothing else.

#include <string>

#include "platform/scene_graph.h"

namespace bg {

class CharactersCtrl;

class CharacterSlotLook : public Component {
  BG_COMPONENT(CharacterSlotLook)
 public:
  std::string character;  // the character this slot stands for
  GameObject cover;       // the lock cover the menu hides once earned
  GameObject look;        // the character in colour, shown once uncovered
  GameObject selected;    // the mark of the character in play
  Ref<CharactersCtrl> characters;

  void lateUpdate() override;
};

}  // namespace bg
