#pragma once
// The scene manager: scenes registered by name and build index, each with a
// builder from content/. A load replaces the current scene at the end of the
// frame; a background load completes on a later frame. A scene that is not
// registered gives a clear error, and the current scene goes on.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bg {

class World;
class Log;

using SceneBuilder = std::function<void(World&)>;

// The progress of a background load.
struct SceneLoad {
  bool isDone = false;
  float progress = 0.0f;
};

class SceneManager {
 public:
  static constexpr int kNoIndex = -1;

  explicit SceneManager(const Log& log) : log_(log) {}

  // buildIndex kNoIndex: reachable by name only (developer and test scenes).
  void add(std::string name, int buildIndex, SceneBuilder build);
  bool has(std::string_view name) const;
  // Every registered scene, in the order registered (the command line lists them).
  struct Listing {
    std::string name;
    int buildIndex;
  };
  std::vector<Listing> list() const;
  std::optional<std::string> nameOf(int buildIndex) const;
  int sceneCount() const { return int(scenes_.size()); }

  // Requests a load at the end of this frame; false (with a log line) when no
  // such scene is registered.
  bool load(std::string_view name);
  bool load(int buildIndex);
  // Requests a load that completes on a later frame.
  std::shared_ptr<const SceneLoad> loadInBackground(std::string_view name);

  const std::string& activeName() const { return activeName_; }
  int activeIndex() const { return activeIndex_; }

  // Called at every load with the scene's name and index, once the old scene
  // is gone and before the new one is built (its log lines follow the call).
  std::function<void(const std::string&, int)> onLoaded;

  // Engine side: performs a due load at the end of a frame. True if one ran.
  bool performPending(World& world);
  // Engine side: loads at once (program start).
  bool loadNow(World& world, std::string_view name);

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder build;
  };
  struct Pending {
    std::string name;
    int framesToWait = 0;  // 0: at the end of this frame
    std::shared_ptr<SceneLoad> progress;
  };
  const Entry* find(std::string_view name) const;
  void build(World& world, const Entry& entry);

  const Log& log_;
  std::vector<Entry> scenes_;
  std::optional<Pending> pending_;
  std::string activeName_;
  int activeIndex_ = kNoIndex;
};

}  // namespace bg
