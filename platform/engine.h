#pragma once
// The engine: one owner for the world, the scenes, the clock, input, the store,
// the host and the back ends, and the order of one frame:
//
//   1. deliver the host's answers queued since the last frame
//   2. sample input
//   3. "before the first frame" for components enabled since the last frame
//   4. physics: fixed 0.02 s steps of scaled time; per step the step hooks,
//      the physics world steps, then the contact and trigger callbacks
//   5. per-frame hooks, then due routines and timed calls
//   6. after-per-frame hooks
//   7. render (nothing headless)
//   8. end-of-frame routines, deferred destruction, a requested scene load,
//      the commit of the settings written this frame

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/debug_gui.h"
#include "platform/host_activity.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "platform/scene_graph.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/system.h"
#include "platform/time.h"

namespace bg {

// A part of the engine that takes part in the frame: physics worlds, the
// renderer, the window. Each hook is one step of the frame.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void beginFrame(Engine&) {}                       // step 2, after input
  virtual void physicsStep(Engine&, float stepSeconds) { (void)stepSeconds; }  // step 4
  virtual void render(Engine&) {}                           // step 7
  virtual void endFrame(Engine&) {}                         // step 8, last
  virtual void sceneLoaded(Engine&) {}
};

struct EngineConfig {
  std::uint64_t seed = 0;
  std::string storePath{SettingsStore::kMemory};
  // Seconds of every frame for the fixed clock; 0 uses the real clock.
  double fixedFrameSeconds = 1.0 / 60.0;
  int screenWidth = Screen::kReferenceWidth;
  int screenHeight = Screen::kReferenceHeight;
  // A game's bot plays through the player's input (--bot).
  bool bot = false;
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  Log& log() { return log_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  SettingsStore& store() { return *store_; }
  SceneManager& scenes() { return scenes_; }
  Templates& templates() { return templates_; }
  HostChannel& host() { return host_; }
  Screen& screen() { return screen_; }
  System& system() { return system_; }
  PointerEvents& pointers() { return pointers_; }
  // The debug GUI of the onGui pass; a renderer replaces the null one.
  DebugGui& debugGui() { return *debugGui_; }
  void setDebugGui(std::unique_ptr<DebugGui> gui) { debugGui_ = gui ? std::move(gui) : std::make_unique<NullDebugGui>(); }
  // Windowed runs use the real clock; headless runs keep the fixed one.
  void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

  // Whether the games' bots play (they feed the same input a player gives).
  bool botPlays() const { return bot_; }
  void setBotPlays(bool on) { bot_ = on; }

  // The 3D gravity, global for the run: it survives scene loads.
  glm::vec3 gravity3d() const { return gravity3d_; }
  void setGravity3d(glm::vec3 g) { gravity3d_ = g; }

  void addSubsystem(std::unique_ptr<Subsystem> subsystem);
  template <class T>
  T* subsystem() const {
    for (auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // The same, for callers that go inert without it: its absence is logged
  // once per type, `missing` saying what stops working.
  template <class T>
  T* subsystemOrReport(std::string_view missing) const {
    T* t = subsystem<T>();
    static bool reported = false;
    if (!t && !reported) {
      log_.error(missing);
      reported = true;
    }
    return t;
  }

  // Loads a scene at once, before the first frame (program start, tests).
  bool loadScene(std::string_view name);
  // Runs one frame.
  void frame();
  int frameCount() const { return time_.frameCount(); }
  bool quitRequested() const { return system_.quitRequested(); }

 private:
  Log log_;
  Time time_;
  Random random_;
  Input input_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<SettingsStore> store_;
  SceneManager scenes_;
  Templates templates_;
  HostChannel host_;
  Screen screen_;
  System system_;
  PointerEvents pointers_;
  std::unique_ptr<DebugGui> debugGui_ = std::make_unique<NullDebugGui>();
  glm::vec3 gravity3d_{0.0f, -9.81f, 0.0f};
  bool bot_ = false;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unique_ptr<World> world_;
};

}  // namespace bg
