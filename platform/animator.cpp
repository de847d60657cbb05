/*
 * Each frame lateUpdate() moves the current state's clock on, poses the object, then tests the
 * transitions in list order and takes at most one. enter() sets only the state and its clock;
 * apply() samples the clip's tracks and writes them to the object and its children, so a change of
 * state shows only once apply() has run. The controller is shared and read-only, while values_
 * holds this animator's own parameter values in the controller's order, so ensureValues() has to
 * run before they are indexed.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg {

AnimationTrack makeTrack(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
  return AnimationTrack{std::move(path), property, std::move(keys)};
}

std::shared_ptr<AnimationClip> makeClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
  return std::make_shared<AnimationClip>(AnimationClip{std::move(name), length, loop, std::move(tracks)});
}

float sampleTrack(const AnimationTrack& track, float t) {
  const auto& k = track.keys;
  if (k.empty()) return 0.0f;
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  // The two end checks above ensure that a later key exists and that it is not the first, so `next
  // - 1` is valid. With keys (0 s, 1) and (2 s, 5), t = 0.5 gives s = 0.25 and the value 2.
  auto next = std::upper_bound(k.begin(), k.end(), t, [](float v, const Keyframe& f) { return v < f.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float s = span > 0.0f ? (t - prev->time) / span : 1.0f;
  return prev->value + (next->value - prev->value) * s;
}

void Animator::ensureValues() {
  // Values are rebuilt only when their count differs from the controller's. Bools then take their
  // initial value, while triggers start unset whatever `initial` says.
  if (!controller || values_.size() == controller->parameters.size()) return;
  values_.clear();
  for (const AnimatorParameter& p : controller->parameters) values_.push_back(p.kind == AnimatorParameter::Kind::Bool && p.initial);
}

// Name and kind must both match, so setBool() on a trigger finds nothing. A miss is logged if the
// animator is attached and gives -1, on which the setters change nothing.
int Animator::parameterIndex(const std::string& name, AnimatorParameter::Kind kind) const {
  if (controller)
    for (std::size_t i = 0; i < controller->parameters.size(); ++i)
      if (controller->parameters[i].name == name && controller->parameters[i].kind == kind) return int(i);
  if (attached())
    engine().log().warningf("animator on \"{}\": no {} parameter \"{}\"", gameObject().name(),
                            kind == AnimatorParameter::Kind::Bool ? "bool" : "trigger", name);
  return -1;
}

void Animator::setBool(const std::string& name, bool value) {
  ensureValues();
  if (int i = parameterIndex(name, AnimatorParameter::Kind::Bool); i >= 0) values_[std::size_t(i)] = value;
}

bool Animator::getBool(const std::string& name) const {
  if (!controller) return false;
  // Being const, this cannot fill values_, so before they exist it answers with the parameter's
  // initial value. An unknown name gives false without a warning.
  for (std::size_t i = 0; i < controller->parameters.size(); ++i)
    if (controller->parameters[i].name == name && controller->parameters[i].kind == AnimatorParameter::Kind::Bool)
      return i < values_.size() ? bool(values_[i]) : controller->parameters[i].initial;
  return false;
}

void Animator::setTrigger(const std::string& name) {
  ensureValues();
  if (int i = parameterIndex(name, AnimatorParameter::Kind::Trigger); i >= 0) values_[std::size_t(i)] = true;
}

void Animator::resetTrigger(const std::string& name) {
  ensureValues();
  if (int i = parameterIndex(name, AnimatorParameter::Kind::Trigger); i >= 0) values_[std::size_t(i)] = false;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  if (!controller || state_ < 0 || state_ >= int(controller->states.size())) return none;
  return controller->states[std::size_t(state_)].name;
}

// The time is not wrapped for loops: 3 s into a 2 s clip gives 1.5. A state without a clip, or
// with one of zero length, stays at 0, so an exit time above 0 is never reached there.
float Animator::normalizedTime() const {
  if (!controller || state_ < 0) return 0.0f;
  const auto& clip = controller->states[std::size_t(state_)].clip;
  return clip && clip->length > 0.0f ? time_ / clip->length : 0.0f;
}

void Animator::play(const std::string& name, float normalizedTime) {
  if (!controller) return;
  for (std::size_t i = 0; i < controller->states.size(); ++i)
    if (controller->states[i].name == name) {
      const auto& clip = controller->states[i].clip;
      // The share becomes seconds here: 0.5 of a 2 s clip starts at 1 s. Playing the current state
      // again restarts it, and parameters stay as they are.
      enter(int(i), clip ? normalizedTime * clip->length : 0.0f);
      apply();
      return;
    }
  engine().log().warningf("animator on \"{}\": no state \"{}\"", gameObject().name(), name);
}

void Animator::enter(int state, float time) {
  state_ = state;
  time_ = time;
}

// Enabling again goes back to the default state and poses it at once, but parameter values set
// earlier survive, since ensureValues() leaves a matching count alone.
void Animator::onEnable() {
  ensureValues();
  if (controller && !controller->states.empty()) {
    enter(0, 0.0f);
    apply();
  }
}

void Animator::lateUpdate() {
  if (!controller || controller->states.empty()) return;
  ensureValues();
  if (state_ < 0) enter(0, 0.0f);
  const AnimatorState& st = controller->states[std::size_t(state_)];
  time_ += engine().time().deltaTime() * speed * st.speed;
  // The state's pose at this time first, so a state left at its clip's end
  // leaves its last pose behind.
  apply();
  int before = state_;

  for (const AnimatorTransition& t : controller->transitions) {
    if (!t.from.empty() && t.from != st.name) continue;
    // Without this, a transition from any state would enter its own target again on each frame its
    // conditions hold, and the clip would stay at its start.
    if (t.from.empty() && t.to == st.name) continue;
    if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
    if (!t.hasExitTime && t.conditions.empty()) continue;
    bool holds = true;
    for (const AnimatorCondition& c : t.conditions) {
      // The lookup goes by name alone and the kind is judged afterwards. A condition on an unknown
      // parameter fails, so its transition cannot fire.
      auto it = std::find_if(controller->parameters.begin(), controller->parameters.end(),
                             [&](const AnimatorParameter& p) { return p.name == c.parameter; });
      if (it == controller->parameters.end()) {
        holds = false;
        break;
      }
      bool v = values_[std::size_t(it - controller->parameters.begin())];
      // For a trigger only being set counts; the condition's `value` is ignored.
      if (it->kind == AnimatorParameter::Kind::Trigger ? !v : v != c.value) holds = false;
    }
    if (!holds) continue;
    // Triggers are used up by the transition they fire.
    for (const AnimatorCondition& c : t.conditions)
      for (std::size_t i = 0; i < controller->parameters.size(); ++i)
        if (controller->parameters[i].name == c.parameter && controller->parameters[i].kind == AnimatorParameter::Kind::Trigger)
          values_[i] = false;
    for (std::size_t i = 0; i < controller->states.size(); ++i)
      if (controller->states[i].name == t.to) enter(int(i), 0.0f);
    // One transition per frame: `st` still refers to the state just left, so a chain of
    // transitions needs a frame for each step.
    break;
  }
  // The new state is posed in the same frame, otherwise the old state's pose would stay for one
  // frame more.
  if (state_ != before) apply();
}

void Animator::apply() {
  if (!controller || state_ < 0) return;
  const auto& clip = controller->states[std::size_t(state_)].clip;
  if (!clip) return;
  float t = time_;
  // A loop wraps, so 5 s into a 2 s clip samples at 1 s; other clips hold their end. A zero-length
  // loop takes the second branch, as fmod by zero would give NaN.
  if (clip->loop && clip->length > 0.0f) t = std::fmod(t, clip->length);
  else t = std::min(t, clip->length);
  GameObject self = gameObject();
  for (const AnimationTrack& track : clip->tracks) {
    GameObject o = track.path.empty() ? self : self.findChild(track.path);
    if (!o.alive()) continue;
    float v = sampleTrack(track, t);
    auto p = track.property;
    // These range checks rely on the order of AnimProperty: each group must stay together in x, y,
    // z order, so that PositionY minus PositionX gives index 1. Reading the vector first keeps the
    // axes that have no track.
    if (p <= AnimProperty::PositionZ) {
      glm::vec3 pos = o.localPosition();
      pos[int(p) - int(AnimProperty::PositionX)] = v;
      o.setLocalPosition(pos);
    } else if (p <= AnimProperty::ScaleZ) {
      glm::vec3 s = o.localScale();
      s[int(p) - int(AnimProperty::ScaleX)] = v;
      o.setLocalScale(s);
    } else if (p <= AnimProperty::RotationZ) {
      glm::vec3 e = o.localEulerAngles();
      e[int(p) - int(AnimProperty::RotationX)] = v;
      o.setLocalEulerAngles(e);
    } else if (p <= AnimProperty::ColorA) {
      int channel = int(p) - int(AnimProperty::ColorR);
      if (auto* s = o.getComponent<SpriteRenderer>()) s->color[channel] = v;
      if (auto* i = o.getComponent<Image>()) i->color[channel] = v;
      if (auto* x = o.getComponent<Text>()) x->color[channel] = v;
    } else if (p == AnimProperty::GroupAlpha) {
      if (auto* g = o.getComponent<CanvasGroup>()) g->alpha = v;
    } else if (auto* rt = o.getComponent<RectTransform>()) {
      // Only the anchored pair is left here; a property added at the end of the enum would be
      // taken for AnchoredY.
      rt->anchoredPosition[p == AnimProperty::AnchoredX ? 0 : 1] = v;
    }
  }
}

}  // namespace bg
