/*
 * Runs LoadLevel() by name after a delay: the string given to invoke() must match the table's
 * entry.
 */
#include "roadball/bmenu.h"

#include "platform/engine.h"

namespace bg {

const OperationTable& BMenu::ops() {
  static const OperationTable table{op<&BMenu::LoadLevel>("LoadLevel")};
  return table;
}

void BMenu::start() { invoke("LoadLevel", kWaitSeconds); }

void BMenu::LoadLevel() { engine().scenes().loadInBackground("Game"); }

}  // namespace bg
