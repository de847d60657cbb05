// The settings store on a real file: the cost of a frame (ten writes and the
// commit) and, above all, the worst frame, which shows whether a checkpoint
// ever runs inside one; and the start on the WAL a killed run left. Reads come
// from memory.

#include "platform/log.h"
#include "platform/settings_store.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TempFolder {
  fs::path dir;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "bg-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    dir = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Frames with ten writes each: scores, a float, a few texts; keys repeat, as
// settings do. worst_ms is the slowest single frame; wal_max_kb the largest the
// WAL got (sampled every 1000 frames).
void BM_StoreFrame(benchmark::State& state) {
  TempFolder folder;
  const std::string path = (folder.dir / "settings.db").string();
  bg::Log log;
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) keys.push_back(fmt::format("game{}/best", i));
  double worst = 0, total = 0;
  std::uintmax_t walMax = 0;
  long frames = 0;
  const bool paced = state.range(0) != 0;
  {
    bg::SettingsStore store(path, log);
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      for (int w = 0; w < 10; ++w) {
        const std::string& key = keys[size_t(frames * 10 + w) % keys.size()];
        switch (w % 3) {
          case 0: store.setInt(key, int(frames)); break;
          case 1: store.setFloat(key, float(frames) * 0.25f); break;
          default: store.setString(key, fmt::format("player {} frame {}", w, frames)); break;
        }
      }
      store.commitFrame();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      state.SetIterationTime(ms / 1000.0);
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
      // A game leaves ~16 ms between frames; a short pause now and then (far
      // less than that) is enough for a checkpoint to catch up, so the next
      // commit starts the WAL over. Back to back, the WAL only grows.
      if (paced && frames % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (frames % 1000 == 0) {
        std::error_code ec;
        walMax = std::max(walMax, fs::file_size(path + "-wal", ec));
      }
    }
  }
  state.counters["mean_ms"] = total / double(std::max(frames, 1L));
  state.counters["worst_ms"] = worst;
  state.counters["wal_max_kb"] = double(walMax) / 1024.0;
}
BENCHMARK(BM_StoreFrame)->Name("Store/Frame10Writes")->ArgName("paced")->Arg(0)->Arg(1)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
  TempFolder folder;
  bg::Log log;
  bg::SettingsStore store((folder.dir / "settings.db").string(), log);
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) {
    keys.push_back(fmt::format("game{}/setting{}", i % 6, i));
    if (i % 2)
      store.setInt(keys.back(), i);
    else
      store.setFloat(keys.back(), float(i) * 0.5f);
  }
  store.save();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& key = keys[i++ % keys.size()];
    benchmark::DoNotOptimize(store.getInt(key, -1));
    benchmark::DoNotOptimize(store.getFloat(key, -1.0f));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StoreRead)->Name("Store/Read");

// A settings file as a killed run leaves it: its WAL holds `walMegabytes` of
// commits that were never folded in. Kept aside as a copy, so every start
// begins from the same files.
void makeKilledRun(const std::string& path, const std::string& keptPrefix, long walMegabytes) {
  bg::Log log;
  {
    bg::SettingsStore store(path, log);
    for (int i = 0; i < 200; ++i) store.setString(fmt::format("key{}", i), std::string(100, 'k'));
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_wal_autocheckpoint(db, 0);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  const std::string text(3000, 'w');
  for (long frame = 0; fs::file_size(path + "-wal") < std::uintmax_t(walMegabytes) << 20; ++frame) {
    const std::string sql =
        fmt::format("INSERT OR REPLACE INTO settings VALUES('pad{}', 2, '{}{}')", frame % 16, text, frame);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // Copied while the writer is still open: closing it would fold the WAL in.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    fs::copy_file(path + suffix, keptPrefix + suffix, fs::copy_options::overwrite_existing, ec);
  }
  sqlite3_close(db);
}

// The start of a run after a killed one: open_ms is the store's opening on the
// WAL that run left (checked, read, folded in and emptied), next_open_ms the
// start after that, on the emptied WAL.
void BM_StoreOpenAfterKill(benchmark::State& state) {
  TempFolder folder;
  const std::string path = (folder.dir / "settings.db").string();
  const std::string kept = (folder.dir / "kept.db").string();
  const long walMegabytes = long(state.range(0));
  if (walMegabytes > 0) {
    makeKilledRun(path, kept, walMegabytes);
  } else {
    bg::Log quiet;
    {
      bg::SettingsStore store(path, quiet);
      store.setInt("Coin", 1);
    }
    fs::copy_file(path, kept);
  }
  bg::Log log;
  // Seconds to open the store at `path` (its close is not counted).
  auto timedOpen = [&] {
    const auto start = std::chrono::steady_clock::now();
    bg::SettingsStore store(path, log);
    benchmark::DoNotOptimize(store.values().size());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double next = 0;
  for (auto _ : state) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::error_code ec;
      fs::remove(path + suffix, ec);
      if (fs::exists(kept + suffix)) fs::copy_file(kept + suffix, path + suffix);
    }
    state.SetIterationTime(timedOpen());
    next = timedOpen() * 1000.0;
  }
  state.counters["wal_mb"] = double(walMegabytes);
  state.counters["next_open_ms"] = next;
}
BENCHMARK(BM_StoreOpenAfterKill)
    ->Name("Store/OpenAfterKill")
    ->ArgName("wal_mb")
    ->Arg(0)
    ->Arg(128)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
