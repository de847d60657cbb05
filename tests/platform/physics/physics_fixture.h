#pragma once
// What the physics tests share: an engine with the physics back ends, helpers
// to run time, and a component that records the contact moments it gets.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/world.h"

namespace bg::test {

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { installPhysics(engine); }

  // Frames of 1/60 s: a second is 60 frames and 50 physics steps.
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame();
  }
  void runSeconds(float seconds) { runFrames(int(std::lround(seconds * 60.0f))); }

  GameObject make(const std::string& name, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject o = engine.world().create(name);
    o.setPosition(position);
    o.setLocalScale(scale);
    return o;
  }

  Engine engine;
};

// Records "contactBegin Ground", "triggerEnd Coin", ... A stay is recorded once
// per run of stays, so a sequence reads begin, stay, end.
class Recorder : public Component {
  BG_COMPONENT(Recorder)
 public:
  std::vector<std::string> moments;
  Contact last;
  std::function<void(const std::string& moment, const Contact&)> react;

  void onContactBegin(const Contact& c) override { note("contactBegin", c); }
  void onContactStay(const Contact& c) override { note("contactStay", c); }
  void onContactEnd(const Contact& c) override { note("contactEnd", c); }
  void onTriggerBegin(const Contact& c) override { note("triggerBegin", c); }
  void onTriggerStay(const Contact& c) override { note("triggerStay", c); }
  void onTriggerEnd(const Contact& c) override { note("triggerEnd", c); }

 private:
  void note(const std::string& moment, const Contact& c) {
    std::string line = moment + " " + c.other.name();
    if (moment.ends_with("Stay") && !moments.empty() && moments.back() == line) return;
    moments.push_back(line);
    last = c;
    if (react) react(moment, c);
  }
};

// Runs a function in every physics step, before the world steps.
class StepProbe : public Component {
  BG_COMPONENT(StepProbe)
 public:
  std::function<void(int step)> each;
  int steps = 0;
  void fixedUpdate() override {
    if (each) each(steps);
    ++steps;
  }
};

}  // namespace bg::test
