#include "platform/engine.h"

#include "platform/world_detail.h"

namespace bg {

Engine::Engine(const EngineConfig& config)
    : random_(config.seed),
      scenes_(log_),
      host_(log_),
      system_(log_),
      bot_(config.bot) {
  if (config.fixedFrameSeconds > 0.0) clock_ = std::make_unique<FixedClock>(config.fixedFrameSeconds);
  else clock_ = std::make_unique<RealClock>();
  store_ = std::make_unique<SettingsStore>(config.storePath, log_);
  screen_.setSize(config.screenWidth, config.screenHeight);
  world_ = std::make_unique<World>(*this);
}

Engine::~Engine() {
  // Objects end first (their destroy moments may still write settings), then
  // whatever they wrote is committed.
  worldDetail(*world_).clear();
  world_.reset();
  subsystems_.clear();
  store_->commitFrame();
}

void Engine::addSubsystem(std::unique_ptr<Subsystem> subsystem) { subsystems_.push_back(std::move(subsystem)); }

bool Engine::loadScene(std::string_view name) {
  bool ok = scenes_.loadNow(*world_, name);
  if (ok)
    for (auto& s : subsystems_) s->sceneLoaded(*this);
  return ok;
}

void Engine::frame() {
  World& world = *world_;
  WorldDetail w = worldDetail(world);
  time_.beginFrame(clock_->nextFrame());

  // 1. The host's answers.
  host_.update(time_.unscaledDeltaTime());
  host_.deliver(world);

  // 2. Input.
  input_.beginFrame();
  for (auto& s : subsystems_) s->beginFrame(*this);
  pointers_.update(*this);

  // 3. Before the first frame.
  w.runStarts();

  // 4. Physics in fixed steps of scaled time.
  for (int steps = time_.takeFixedSteps(); steps > 0; --steps) {
    time_.beginFixedStep();
    w.runFixedUpdate();
    for (auto& s : subsystems_) s->physicsStep(*this, Time::kFixedDeltaTime);
    time_.endFixedStep();
  }

  // 5. Per-frame hooks, then routines and timed calls.
  w.runUpdate();
  w.runRoutines();
  w.runInvokes();

  // 6. After the per-frame hooks.
  w.runLateUpdate();

  // 7. Render.
  for (auto& s : subsystems_) s->render(*this);

  // 8. End of the frame.
  w.runEndOfFrameRoutines();
  w.endFrame();
  if (scenes_.performPending(world)) {
    for (auto& s : subsystems_) s->sceneLoaded(*this);
    // A scene load is a pause for the player: a good moment to keep the WAL small.
    store_->checkpointSoon();
  }
  for (auto& s : subsystems_) s->endFrame(*this);
  store_->commitFrame();
}

}  // namespace bg
