// The hop game's characters, registered as templates under
// "Prefab/Characters/": the eye character "MovedEye" first (the starting
// character), then three balls to unlock. Each playing object carries
// MovePlayer, a 2D rigid body, a sprite, a 2D circle collider and an audio
// source; the eye character's sit on its child "Body" with the Eye, and its eye
// pictures on a sibling "EyeContainer" so that they turn on their own.
#include <array>
#include <string>

#include "content/hop/hop_content.h"
#include "content/hop/hop_look.h"
#include "content/screen_kit.h"
#include "hop/character_rim.h"
#include "hop/eye.h"
#include "hop/move_player.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics/physics2d.h"
#include "platform/render.h"

namespace bg {

namespace {

constexpr float kRadius = 0.28f;

// The hop that every character shares: the same arc, whatever it looks like.
void makePlayer(GameObject o, const Sprite& sprite, Color color) {
  auto& body = o.addComponent<Rigidbody2D>();
  body.setGravityScale(1.7f);
  body.setMass(1.0f);
  body.setDrag(0.0f);
  body.setFreezeRotation(true);
  auto& picture = o.addComponent<SpriteRenderer>();
  picture.sprite = sprite;
  picture.color = color;
  picture.sortingOrder = 10;
  auto& collider = o.addComponent<CircleCollider2D>();
  collider.setRadius(kRadius);
  collider.setBounciness(0.3f);
  collider.setFriction(0.0f);
  o.addComponent<AudioSource>();
  // A short soft ribbon behind the ball shows its arc.
  auto& trail = o.addComponent<TrailRenderer>();
  trail.time = 0.3f;
  trail.startWidth = 2.0f * kRadius * 0.8f;
  trail.endWidth = 0.0f;
  trail.startColor = Color(color.x, color.y, color.z, 0.35f);
  trail.endColor = Color(color.x, color.y, color.z, 0.0f);
  auto& move = o.addComponent<MovePlayer>();
  move.velocityX = 1.9f;
  move.velocityY = 5.8f;
}

// The dark rim just behind a character's picture: it reads on every course colour.
void rim(World& w, GameObject picture, Shape shape, glm::vec2 size) {
  kit::sprite(w, picture, "Rim", makeSprite("Rim", shape, size * 1.22f), hop_look::kRim, {0.0f, 0.0f, 0.01f}, 9)
      .addComponent<CharacterRim>();
}

GameObject buildMovedEye(World& w) {
  const hop_look::CharacterLook& look = hop_look::kCharacters[0];
  GameObject root = w.create(look.name);
  GameObject body = w.create("Body", root);
  makePlayer(body, makeSprite(look.name, look.shape, glm::vec2(2 * kRadius)), look.color);
  rim(w, body, look.shape, glm::vec2(2 * kRadius));
  auto& eye = body.addComponent<Eye>();
  eye.stepAngle = 30.0f;
  eye.smooth = 6.0f;
  eye.setEnabled(false);  // SetCharacter enables it on the player
  GameObject container = w.create("EyeContainer", root);
  GameObject white = kit::sprite(w, container, "Eye", makeSprite("Eye", Shape::Circle, {0.3f, 0.3f}), Color(1.0f),
                                 {0.07f, 0.05f, -0.01f}, 11);
  kit::sprite(w, white, "EyeIn", makeSprite("EyeIn", Shape::Circle, {0.14f, 0.14f}), hop_look::kInk,
              {0.06f, 0.0f, -0.01f}, 12);
  eye.eyeContainer = container;
  eye.eye = white;
  eye.eyeIn = white.findChild("EyeIn");
  return root;
}

GameObject buildBall(World& w, const hop_look::CharacterLook& b) {
  GameObject root = w.create(b.name);
  const glm::vec2 size(2.3f * kRadius);
  makePlayer(root, makeSprite(b.name, b.shape, size), b.color);
  rim(w, root, b.shape, size);
  root.addComponent<Animator>().controller = hop_look::hopMachine();
  return root;
}

}  // namespace

void registerHopCharacters(Engine& engine) {
  Templates& t = engine.templates();
  t.add("Prefab/Characters/MovedEye", buildMovedEye);
  for (std::size_t i = 1; i < hop_look::kCharacters.size(); ++i) {
    const hop_look::CharacterLook& b = hop_look::kCharacters[i];
    t.add(std::string("Prefab/Characters/") + b.name, [b](World& w) { return buildBall(w, b); });
  }
}

}  // namespace bg
