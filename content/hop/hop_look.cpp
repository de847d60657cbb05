/*
 * Describes the hop game's colours and motion as data: a palette and four animator state machines.
 * Each machine is built on the first call and kept in a function-local static, so later calls
 * return the same shared, read-only controller. Bool parameters drive the states, and clips hold
 * keyed scale, rotation and colour tracks. Parameter names must match the strings used by the code
 * that sets them.
 */
#include "content/hop/hop_look.h"

namespace bg::hop_look {

namespace {

using Kind = AnimatorParameter::Kind;

}  // namespace

// Each call returns a new vector. buildGame3 calls it once for the GameManager's starting colour
// and once for ColorCtrl's list, so both see the same order.
std::vector<Color> palette() {
  return {rgba255(255, 107, 107), rgba255(38, 166, 218), rgba255(255, 167, 38), rgba255(126, 87, 194),
          rgba255(67, 181, 129)};
}

std::shared_ptr<const AnimatorController> circleMachine() {
  static const std::shared_ptr<const AnimatorController> machine = [] {
    auto m = std::make_shared<AnimatorController>();
    m->parameters = {{"IsToTransparent", Kind::Bool, false}, {"IsScaleDown", Kind::Bool, false}};
    // The first letter is the Cyrillic U+0421, as in the scene's kCircleForAnim. A Latin C would
    // look the same but name a different object.
    const std::string fade = "\u0421ircleForAnim";
    // The scene's 1.5 by 0.5 ring grows to 2.55 by 0.85 as it fades, while ScaleDown takes a 1.5
    // width to 0.03.
    m->states = {
        {"Shown", nullptr, 1.0f},
        {"Transparent",
         makeClip("ToTransparent", 0.45f, false,
              {makeTrack(fade, AnimProperty::ScaleX, {{0.0f, 1.0f}, {0.45f, 1.7f}}),
               makeTrack(fade, AnimProperty::ScaleY, {{0.0f, 1.0f}, {0.45f, 1.7f}}),
               makeTrack(fade, AnimProperty::ColorA, {{0.0f, 1.0f}, {0.45f, 0.0f}})}),
         1.0f},
        // Down to a sliver, not to nothing: the colliders keep a size.
        {"ScaleDown",
         makeClip("ScaleDown", 0.3f, false,
              {makeTrack("", AnimProperty::ScaleX, {{0.0f, 1.0f}, {0.3f, 0.02f}}),
               makeTrack("", AnimProperty::ScaleY, {{0.0f, 1.0f}, {0.3f, 0.02f}})}),
         1.0f},
    };
    // Shrinking wins when both bools are true, since the Transparent transition also requires
    // IsScaleDown to be false. Each state returns to Shown once its own bool is cleared.
    m->transitions = {
        {"", "ScaleDown", {{"IsScaleDown", true}}},
        {"", "Transparent", {{"IsToTransparent", true}, {"IsScaleDown", false}}},
        {"Transparent", "Shown", {{"IsToTransparent", false}}},
        {"ScaleDown", "Shown", {{"IsScaleDown", false}}},
    };
    return m;
  }();
  return machine;
}

std::shared_ptr<const AnimatorController> hurtMachine() {
  static const std::shared_ptr<const AnimatorController> machine = [] {
    auto m = std::make_shared<AnimatorController>();
    m->parameters = {{"IsHurt", Kind::Bool, false}};
    // Alpha holds at 1 until 0.3 s, so the burst is well grown before it starts to fade. The
    // scene's 0.9 star goes from 0.36 to 1.98 across.
    m->states = {{"Idle", nullptr, 1.0f},
                 {"Hurt",
                  makeClip("Hurt", 0.6f, false,
                       {makeTrack("", AnimProperty::ScaleX, {{0.0f, 0.4f}, {0.15f, 1.6f}, {0.6f, 2.2f}}),
                        makeTrack("", AnimProperty::ScaleY, {{0.0f, 0.4f}, {0.15f, 1.6f}, {0.6f, 2.2f}}),
                        makeTrack("", AnimProperty::RotationZ, {{0.0f, 0.0f}, {0.6f, 40.0f}}),
                        makeTrack("", AnimProperty::ColorA, {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 0.0f}})}),
                  1.0f}};
    // IsHurt must drop to false to return to Idle before the burst can play again.
    m->transitions = {{"Idle", "Hurt", {{"IsHurt", true}}}, {"Hurt", "Idle", {{"IsHurt", false}}}};
    return m;
  }();
  return machine;
}

std::shared_ptr<const AnimatorController> newBestMachine() {
  static const std::shared_ptr<const AnimatorController> machine = [] {
    auto m = std::make_shared<AnimatorController>();
    m->parameters = {{"IsNewBest", Kind::Bool, false}};
    // The scale ends on its starting value, so repeats join without a jump. The single-key colour
    // tracks hold a steady tint close to kGold: 196/255 is about 0.77.
    m->states = {{"Idle", nullptr, 1.0f},
                 {"NewBest",
                  makeClip("NewBest", 0.8f, true,
                       {makeTrack("", AnimProperty::ScaleX, {{0.0f, 1.0f}, {0.4f, 1.15f}, {0.8f, 1.0f}}),
                        makeTrack("", AnimProperty::ScaleY, {{0.0f, 1.0f}, {0.4f, 1.15f}, {0.8f, 1.0f}}),
                        makeTrack("", AnimProperty::ColorR, {{0.0f, 1.0f}}),
                        makeTrack("", AnimProperty::ColorG, {{0.0f, 0.77f}}),
                        makeTrack("", AnimProperty::ColorB, {{0.0f, 0.16f}})}),
                  1.0f}};
    // No transition leads back, so clearing IsNewBest does not end the pulse.
    m->transitions = {{"Idle", "NewBest", {{"IsNewBest", true}}}};
    return m;
  }();
  return machine;
}

std::shared_ptr<const AnimatorController> hopMachine() {
  static const std::shared_ptr<const AnimatorController> machine = [] {
    auto m = std::make_shared<AnimatorController>();
    m->parameters = {{"IsHop", Kind::Bool, false}};
    // At 0.08 s the picture is 1.25 wide and 0.8 tall, which keeps its area at 1.
    m->states = {{"Idle", nullptr, 1.0f},
                 {"Hop",
                  makeClip("Hop", 0.22f, false,
                       {makeTrack("", AnimProperty::ScaleX, {{0.0f, 1.0f}, {0.08f, 1.25f}, {0.22f, 1.0f}}),
                        makeTrack("", AnimProperty::ScaleY, {{0.0f, 1.0f}, {0.08f, 0.8f}, {0.22f, 1.0f}})}),
                  1.0f}};
    // The return has no condition and relies on exit time, so the squash can finish without anyone
    // clearing IsHop.
    AnimatorTransition back{"Hop", "Idle", {}};
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    m->transitions = {{"", "Hop", {{"IsHop", true}}}, back};
    return m;
  }();
  return machine;
}

}  // namespace bg::hop_look
