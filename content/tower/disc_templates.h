#pragma once
// The tower's templates: the disc kinds (ordinary and enemy) and the paint
// splash. Paths are listed here so the scene names them in one place.

#include <string>
#include <vector>

namespace bg {

class Templates;

namespace disc_templates {

inline const char* const kPaintSplash = "Tower/PaintSplash";
// The scene's tower (the discs' spawner): a disc takes the colour of the place it is built for.
inline const char* const kTowerObject = "Tower";
// Ordinary discs; the first starts every stack.
std::vector<std::string> ordinary();
// Enemy discs, used once the score reaches the tower's threshold.
std::vector<std::string> enemies();

void registerAll(Templates& templates);

}  // namespace disc_templates
}  // namespace bg
