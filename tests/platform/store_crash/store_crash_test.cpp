// Kills a process that is writing store frames at random moments and checks
// after each kill that the file is sound and holds every frame reported as
// committed, whole.

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

class Child {
 public:
  explicit Child(const std::string& dbPath) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = STORE_CRASH_CHILD;
    char* args[] = {program.data(), const_cast<char*>(dbPath.c_str()), nullptr};
    int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
    if (rc != 0) throw std::runtime_error("spawn " + program);
  }
  ~Child() {
    if (pid_ > 0) killAndWait();
    close(out_);
  }

  // Reads what the child printed within `wait`; returns false at end of output.
  bool read(std::chrono::milliseconds wait) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, int(wait.count())) <= 0) return true;
    char buf[4096];
    ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        lastReported_ = std::stoi(partial_);
        partial_.clear();
      } else {
        partial_ += buf[i];
      }
    }
    return true;
  }

  // Returns the raw wait status.
  int killAndWait() {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    while (read(std::chrono::milliseconds(1000))) {
    }  // whatever it printed before it died
    return status;
  }

  std::optional<int> lastReported() const { return lastReported_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string partial_;
  std::optional<int> lastReported_;
};

struct Row {
  std::optional<long long> integer;
  std::optional<double> real;
  std::optional<std::string> text;
};

std::optional<Row> readRow(sqlite3* db, const char* key) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &s, nullptr) != SQLITE_OK) return {};
  sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
  std::optional<Row> row;
  if (sqlite3_step(s) == SQLITE_ROW) {
    row.emplace();
    switch (sqlite3_column_type(s, 0)) {
      case SQLITE_INTEGER: row->integer = sqlite3_column_int64(s, 0); break;
      case SQLITE_FLOAT: row->real = sqlite3_column_double(s, 0); break;
      case SQLITE_TEXT: row->text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); break;
      default: break;
    }
  }
  sqlite3_finalize(s);
  return row;
}

// Checks the file as a fresh process would find it; returns the stored frame
// (0 before the first commit).
int checkFile(const std::string& path) {
  if (!fs::exists(path)) return 0;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  int frame = 0;
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  EXPECT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
  sqlite3_finalize(s);

  // A file killed before the table was made holds no table yet.
  if (auto f = readRow(db, "frame"); f && f->integer) {
    frame = int(*f->integer);
    auto triple = readRow(db, "triple");
    auto half = readRow(db, "half");
    auto text = readRow(db, "text");
    auto odd = readRow(db, "odd");
    EXPECT_TRUE(triple && triple->integer == frame * 3LL) << "frame " << frame;
    EXPECT_TRUE(half && half->real == double(float(frame) * 0.5f)) << "frame " << frame;
    EXPECT_TRUE(text && text->text == fmt::format("frame {}", frame)) << "frame " << frame;
    EXPECT_EQ(odd.has_value(), frame % 2 == 1) << "frame " << frame;
    if (odd && frame % 2) {
      EXPECT_EQ(odd->integer, frame);
    }
  }
  sqlite3_close(db);
  return frame;
}

}  // namespace

TEST(StoreCrash, KilledWritersLeaveConsistentFile) {
  std::string pattern = (fs::temp_directory_path() / "bg-store-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string path = (dir / "settings.db").string();

  std::mt19937 rng(20261223);
  int stored = 0;
  int roundsWithCommits = 0;
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(fmt::format("round {}", round));
    Child child(path);
    if (round % 5 == 4) {
      // Some kills land while the child is still opening (and recovering) the file.
      std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 30));
    } else {
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!child.lastReported() && std::chrono::steady_clock::now() < deadline && child.read(std::chrono::milliseconds(10))) {
      }
      ASSERT_TRUE(child.lastReported()) << "the child committed nothing within 10 s";
      auto kill = std::chrono::steady_clock::now() + std::chrono::milliseconds(1 + rng() % 50);
      while (std::chrono::steady_clock::now() < kill) child.read(std::chrono::milliseconds(1));
    }
    const int status = child.killAndWait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;

    const int reported = child.lastReported().value_or(stored);
    stored = checkFile(path);
    if (child.lastReported()) ++roundsWithCommits;
    // Reported frames were committed; at most one more was committed but not yet reported.
    EXPECT_GE(stored, reported);
    EXPECT_LE(stored, reported + 1);
    if (HasFailure()) break;
  }
  EXPECT_GE(roundsWithCommits, kRounds / 2);
  EXPECT_GT(stored, 0);

  // No run found the file damaged.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Runs killed one after the other, with nothing opening the file between them
// (as a player's crashing game would): each run starts by emptying the WAL the
// last one left, so the WAL holds at most what one run wrote, never the sum.
TEST(StoreCrash, KilledRunsDoNotGrowTheLog) {
  std::string pattern = (fs::temp_directory_path() / "bg-store-wal-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string path = (dir / "settings.db").string();
  const std::string wal = path + "-wal";
  // A frame changes a handful of rows of a table of a few pages: a generous
  // bound of what one commit can add to the WAL, page headers included.
  constexpr std::uintmax_t kBytesPerFrame = 8 * (4096 + 24);
  constexpr std::uintmax_t kSlack = 64 * 1024;

  int previous = 0;
  std::uintmax_t largest = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(fmt::format("round {}", round));
    Child child(path);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!child.lastReported() && std::chrono::steady_clock::now() < deadline &&
           child.read(std::chrono::milliseconds(10))) {
    }
    ASSERT_TRUE(child.lastReported()) << "the child committed nothing within 10 s";
    auto kill = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < kill) child.read(std::chrono::milliseconds(1));
    child.killAndWait();
    const int last = *child.lastReported();
    std::error_code ec;
    const std::uintmax_t size = fs::exists(wal, ec) ? fs::file_size(wal, ec) : 0;
    largest = std::max(largest, size);
    // This run's frames, plus the one it may have committed unreported.
    EXPECT_LE(size, std::uintmax_t(last - previous + 1) * kBytesPerFrame + kSlack)
        << size << " bytes of WAL after " << last - previous << " frames";
    previous = last;
    if (HasFailure()) break;
  }
  std::printf("largest WAL after a killed run: %ju bytes\n", largest);
  // Nothing committed was lost; the last child may have committed one frame
  // more than it could report before the kill.
  const int stored = checkFile(path);
  EXPECT_GE(stored, previous);
  EXPECT_LE(stored, previous + 1);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
