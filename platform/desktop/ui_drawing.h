#pragma once
// How user-interface elements become shape pieces: an image's shape, fill and
// colours (a held button darkened, a disabled one greyed), a text's glyphs.
// The same for the window and for a kept picture of a group (kept_pictures.h),
// which draws its elements into a texture of its own. Needs a current GL
// context (the batch's).

#include <glm/glm.hpp>

#include <string>

#include "platform/ui_layout.h"

namespace bg {

class Font;
class ShapeBatch;

// The four corners of `r` (bottom left, bottom right, top right, top left) placed by `m`.
void uiCorners(const glm::mat4& m, const UiRect& r, glm::vec3 out[4]);

// A text in a rect (`origin` its bottom left) placed by `toScreen`.
void drawUiText(ShapeBatch& batch, Font& font, const std::string& text, float fontSize, glm::vec2 rectSize,
                int alignment, const glm::mat4& toScreen, glm::vec2 origin, glm::vec4 color, bool shadow);

// An element's image and text into a target of `targetSize` pixels; returns
// how many it drew (0 to 2).
int drawUiElement(ShapeBatch& batch, Font& font, const UiElement& e, glm::vec2 targetSize);

}  // namespace bg
