#pragma once
// What the renderer draws: sprites, mesh renderers with materials, and the
// light. These are plain components; the logic sets their fields and the
// renderer only reads them.

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

#include "platform/mesh.h"
#include "platform/scene_graph.h"
#include "platform/sprite.h"

namespace bg {

using Color = glm::vec4;

// Colours from 0-255 channels, as the games give them.
constexpr Color rgba255(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// A material: named colour properties, "_Color" the main one. Several
// renderers may share one material; changing it changes all of them.
class Material {
 public:
  static constexpr const char* kColor = "_Color";

  explicit Material(Color color = Color(1.0f)) { colors_[kColor] = color; }
  Color color() const { return getColor(kColor); }
  void setColor(Color c) { setColor(kColor, c); }
  Color getColor(const std::string& property) const;
  void setColor(const std::string& property, Color c) { colors_[property] = c; }
  bool hasProperty(const std::string& property) const { return colors_.contains(property); }

  // Lit surfaces shade with the light; unlit ones show their colour as it is.
  bool lit = true;
  // Shaded at its mesh's corners however large its facets come on screen:
  // for a matte surface whose light turns only slowly across it (an upright
  // pole seen from the side), where shading every pixel would cost more and
  // show nothing more.
  bool shadeAtCorners = false;
  float glossiness = 0.35f;
  // The renderer that made this material as its own copy (see ownCopy).
  const void* instanceOwner = nullptr;

 private:
  std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;
inline MaterialPtr makeMaterial(Color color = Color(1.0f)) { return std::make_shared<Material>(color); }

// A renderer's own copy of the material in `slot`, made the first time the
// renderer `owner` asks (a copied renderer, which still points at the
// original's copy, makes its own), so recolouring it leaves the renderers
// that shared the material alone. An empty slot gets a fresh white material.
Material& ownCopy(MaterialPtr& slot, const void* owner);
// The colour a material tints with: its "_Color", or white without one.
inline Color tintOf(const MaterialPtr& m) { return m ? m->color() : Color(1.0f); }

class SpriteRenderer : public Component {
  BG_COMPONENT(SpriteRenderer)
 public:
  Sprite sprite;
  Color color{1.0f};
  MaterialPtr material;  // optional: its "_Color" tints the sprite
  int sortingOrder = 0;
  int paintOrder = 0;  // within a layer, for a camera that draws in painter's order
  bool flipX = false;
  bool flipY = false;

  Material& ownMaterial() { return ownCopy(material, this); }
};

class MeshRenderer : public Component {
  BG_COMPONENT(MeshRenderer)
 public:
  MeshPtr mesh;
  MaterialPtr material = makeMaterial();  // may be shared with other renderers
  int sortingOrder = 0;  // among transparent things (colour alpha below 1)
  // For a camera that draws in painter's order (Camera::depthFree): the
  // order within a layer, and whether the mesh is drawn in pieces, one per
  // layer it reaches, each cut to its layer and ordered there (a pole
  // through stacked discs, in front of some of each layer's things and
  // behind others).
  int paintOrder = 0;
  bool paintSliced = false;

  // This renderer's own instance of its material (copied on first use).
  Material& ownMaterial() { return ownCopy(material, this); }
};

// The scene's sun: it shines along its object's forward axis.
class DirectionalLight : public Component {
  BG_COMPONENT(DirectionalLight)
 public:
  Color color{1.0f};
  float intensity = 1.0f;
  Color ambient{0.45f, 0.47f, 0.52f, 1.0f};
};

}  // namespace bg
