#pragma once
// Animators: a state machine of named states driven by bool parameters and
// triggers; each state plays a clip that animates transforms, colours and
// alpha of the object and its children. Clips and machines are plain data,
// shared between the animators that use them.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene_graph.h"

namespace bg {

enum class AnimProperty {
  PositionX, PositionY, PositionZ,  // local
  ScaleX, ScaleY, ScaleZ,           // local
  RotationX, RotationY, RotationZ,  // local Euler angles, degrees
  ColorR, ColorG, ColorB, ColorA,   // of the sprite, image or text on the object
  GroupAlpha,                       // of the canvas group on the object
  AnchoredX, AnchoredY,             // of the rect transform on the object (user interface)
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

struct AnimationTrack {
  std::string path;  // a child path from the animator's object; empty: the object itself
  AnimProperty property = AnimProperty::ScaleX;
  std::vector<Keyframe> keys;  // in rising time; values between keys are linear
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
};

// A track and a clip as one expression each, so content can write its clips as data.
AnimationTrack makeTrack(std::string path, AnimProperty property, std::vector<Keyframe> keys);
std::shared_ptr<AnimationClip> makeClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks);

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // a bool must equal it; a trigger must be set
};

struct AnimatorTransition {
  std::string from;  // empty: from any state but the target
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition also waits until the state has played
  // that share of its clip (a transition with no conditions needs one).
  bool hasExitTime = false;
  float exitTime = 1.0f;
};

struct AnimatorParameter {
  enum class Kind { Bool, Trigger };
  std::string name;
  Kind kind = Kind::Bool;
  bool initial = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: holds the pose
  float speed = 1.0f;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;  // checked in order; the first that holds wins
};

class Animator : public Component {
  BG_COMPONENT(Animator)
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  // Jumps to a state by name (at a share of its clip).
  void play(const std::string& state, float normalizedTime = 0.0f);
  const std::string& currentState() const;
  bool isInState(const std::string& name) const { return currentState() == name; }
  // The share of the current clip played (past 1 for a looping clip that came round).
  float normalizedTime() const;

  void onEnable() override;
  void lateUpdate() override;

 private:
  int parameterIndex(const std::string& name, AnimatorParameter::Kind kind) const;
  void enter(int state, float time);
  void apply();
  void ensureValues();

  std::vector<bool> values_;
  int state_ = -1;
  float time_ = 0.0f;
};

// The value of a track at a time (clamped to its first and last keys).
float sampleTrack(const AnimationTrack& track, float time);

}  // namespace bg
