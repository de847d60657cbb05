#pragma once
// Kept pictures of user-interface groups (`RectTransform::keptPicture`): a
// group whose content stands while it moves or scales (a pulsing card) is
// drawn into a texture of its own and, each frame, placed as a few textured
// pieces under the group's current transform. Its elements are recorded every
// frame as usual, in the picture's own frame, and the texture is drawn again
// only when that recording's key changes (a colour, a text, a held button's
// shade, the glyph atlas starting over, a new size or resolution): once per
// change, not per frame. The texture holds the group at about twice the
// pixels it covers on the screen (made again when its scale passes into
// another step), minified with linear filtering, so its text and edges stay
// crisp.
// The group's own scale is drawn on steps that move its edges by kLeastMove
// screen pixels: a slow pulse then moves in steps a screen hardly shows, and
// the frames between leave its pixels as they were.
// What lies outside its elements' rects (plus a few pixels) is not shown.
// Drawing into the texture happens at recording time, outside the frame's
// display list, which holds only the pieces that place it. Needs a current
// GL context for its whole life.

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/desktop/display_list.h"
#include "platform/desktop/shape_batch.h"
#include "platform/ui_layout.h"

namespace bg {

class Font;
class Log;

class KeptPictures {
 public:
  // `beforeDraw` runs before each of the pictures' draws is recorded (the
  // renderer uploads new glyphs and tells the batch the atlas).
  KeptPictures(const Log& log, Font& font, std::function<void(ShapeBatch&)> beforeDraw);
  ~KeptPictures();
  KeptPictures(const KeptPictures&) = delete;
  KeptPictures& operator=(const KeptPictures&) = delete;

  void beginFrame();
  // When `e` asks for a kept picture: places it into `batch` (drawing it
  // again first if what it shows changed), adds the elements it holds to
  // `drawn` and returns true; the caller then passes over its elements.
  // False when it asks for none or the GL cannot make one: drawn directly.
  bool draw(const UiElement& e, ShapeBatch& batch, int& drawn);
  // Lets go of the pictures not placed since beginFrame().
  void endFrame();

  // Texture pixels per screen pixel a picture is drawn at, at the middle of
  // each step of scales (a power of kStep); 1.9 to 2.4 within the step.
  static constexpr float kOversample = 2.125f;
  static constexpr float kStep = 1.25f;
  // Screen pixels the edges of a group's wider side move in a step of its scale.
  static constexpr float kLeastMove = 0.75f;

 private:
  struct Picture {
    unsigned texture = 0, framebuffer = 0;
    glm::ivec2 size{0};
    glm::vec2 density{0.0f};  // texture pixels per unit of the group's frame
    std::uint64_t key = 0;    // of what the texture holds
    bool used = false;
  };
  void release(Picture& p);

  Font& font_;
  DisplayList list_;
  ShapeBatch batch_;
  std::vector<UiElement> elements_;
  std::vector<glm::vec2> opaque_, blended_;  // the pieces that place a picture
  std::unordered_map<std::uint64_t, Picture> pictures_;
};

// The pieces that place a picture of `half` size whose group's face is the
// rect `face` (the picture's local units, centred on the picture) and drawn
// opaque: `opaque` gets the triangles lying more than `margin` inside the
// face's straight sides and clear of its rounded corners (`radius`), `blended`
// the rest of the picture. Without a face, all of it is blended.
void keptPicturePieces(glm::vec2 half, const UiRect* face, float radius, glm::vec2 margin,
                       std::vector<glm::vec2>& opaque, std::vector<glm::vec2>& blended);

}  // namespace bg
