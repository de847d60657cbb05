/*
 * Drives SettingsStore against a real SQLite file in a temporary folder, and in memory, and checks
 * what survives. A recurring path is to write through a store inside a block, let the end of the
 * block close it, then open a second store on the same path and compare, so that values must come
 * back from the file and not from the live object. RawDb looks at the same file through its own
 * connection, which tells queued writes from committed ones. The damage and read-only suites
 * prepare the file first, then judge the store by its values, its log lines and the names left in
 * the folder. The last tests need no file: they check the text of values and the default path.
 */
#include "platform/settings_store.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/world.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using bg::SettingsStore;
using bg::StoreValue;

namespace {

// A log that keeps its lines.
struct CapturedLog {
  bg::Log log;
  std::vector<std::pair<bg::LogLevel, std::string>> lines;
  CapturedLog() {
    // The sink holds `this`, so the object must stay where it is and outlive whatever logs through
    // it. As a fixture member, log_ outlives the stores declared in a test body. The text is
    // copied because a string_view does not own its characters.
    log.setSink([this](bg::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  }
  bool hasError(std::string_view part) const {
    for (const auto& [level, text] : lines)
      if (level == bg::LogLevel::Error && text.find(part) != std::string::npos) return true;
    return false;
  }
};

// A fresh folder per test, removed afterwards.
class StoreTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in place, so `pattern` has to be a writable string and holds the real
  // folder name afterwards. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bg-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = (dir_ / "settings.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    fs::remove_all(dir_, ec);
  }

  std::vector<std::string> filesContaining(std::string_view part) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.find(part) != std::string::npos) names.push_back(name);
    }
    // Directory order is unspecified, so the names are sorted. A name sorts before the same name
    // with more appended, so a moved database comes ahead of its own "-wal" and callers can take
    // element 0 as the main file.
    std::sort(names.begin(), names.end());
    return names;
  }

  static void writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes it,
    // so the bytes are in the file when this returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  std::string file_;
  CapturedLog log_;
};

// Reads the file behind a store's back, as another process would.
struct RawDb {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file fails the expectation instead of being created
  // empty, so a store must have made the file first.
  explicit RawDb(const std::string& path) { EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK); }
  // When this is the last connection to a WAL database, closing it folds the WAL into the main
  // file. Tests that want a leftover WAL must copy the files before this runs.
  ~RawDb() { sqlite3_close(db); }
  // The statement is prepared and finalized on each call, so no read transaction stays open and
  // the next call sees the newest commit. A failed prepare, for instance because the table is
  // missing, counts as "no such key".
  bool hasKey(std::string_view key) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM settings WHERE key = ?1", -1, &s, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
  }
  // ASSERT in a helper only returns from the helper: the failure is recorded, but the calling test
  // goes on with its next line.
  void exec(const char* sql) const { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
};

// Comparing bits tells -0.0f from 0.0f, which == treats as equal.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

// ---------------------------------------------------------------------------
// Types and defaults, in memory and through the file.

struct TypedCase {
  // Doubles as the key the value is stored under, so names must be unique within the table.
  const char* name;
  StoreValue value;
  int asInt;            // getInt(key, -7)
  float asFloat;        // getFloat(key, -7.5f)
  std::string asString;  // getString(key, "dflt")
};

// The defaults -7, -7.5f and "dflt" equal none of the stored values, so a getter that gives one of
// them really refused the type. No conversion is allowed: 3.0f does not read as an int, and the
// text "12" is not parsed. Empty text is a stored value and must come back as "", not as the
// default.
const TypedCase kTypedCases[] = {
    {"int", 42, 42, -7.5f, "dflt"},
    {"negative int", std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), -7.5f, "dflt"},
    {"float", 2.5f, -7, 2.5f, "dflt"},
    {"integral float", 3.0f, -7, 3.0f, "dflt"},
    {"text", std::string("hello"), -7, -7.5f, "hello"},
    {"text that looks like a number", std::string("12"), -7, -7.5f, "12"},
    {"empty text", std::string(), -7, -7.5f, ""},
};

class StoreTypes : public StoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StoreTypes, EachTypeReadsBackAndOtherTypesGiveTheDefault) {
  const bool onFile = GetParam();
  const std::string path = onFile ? file_ : std::string(SettingsStore::kMemory);
  // Run on the live store and, in the file case, again on a reopened one, so both must give
  // identical answers.
  auto check = [](const SettingsStore& store) {
    for (const auto& c : kTypedCases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(store.getInt(c.name, -7), c.asInt);
      EXPECT_EQ(store.getFloat(c.name, -7.5f), c.asFloat);
      EXPECT_EQ(store.getString(c.name, "dflt"), c.asString);
      // Comparing variants also compares which type is held, so a 3.0f that came back as the int 3
      // would fail here.
      EXPECT_EQ(store.get(c.name), std::optional<StoreValue>(c.value));
    }
    EXPECT_EQ(store.getInt("missing", 9), 9);
    EXPECT_EQ(store.get("missing"), std::nullopt);
  };
  {
    SettingsStore store(path, log_.log);
    EXPECT_EQ(store.inMemory(), !onFile);
    for (const auto& c : kTypedCases) {
      // Written first as another type: the last write decides the type.
      store.setString(c.name, "old");
      // The variant's held type picks the setter. The branches must be `if constexpr`: the lambda
      // is compiled once per type, and a plain `if` would also have to compile setInt with a
      // string.
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) store.setInt(c.name, v);
            if constexpr (std::is_same_v<T, float>) store.setFloat(c.name, v);
            if constexpr (std::is_same_v<T, std::string>) store.setString(c.name, v);
          },
          c.value);
    }
    check(store);
    store.commitFrame();
  }
  if (onFile) {
    SettingsStore reopened(path, log_.log);
    check(reopened);
  }
  // Neither normal use nor a reopening may log anything, not even at a level below Error.
  EXPECT_TRUE(log_.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Backing, StoreTypes, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "File" : "Memory"; });

TEST_F(StoreTest, FloatsKeepTheirBitsThroughTheFile) {
  // Values at the edges of the format: a signed zero, the smallest subnormal, both ends of the
  // range and the infinities. 16777217 is 2^24 + 1, which a float cannot hold, so that entry is
  // already 16777216 before it is stored.
  const float cases[] = {0.1f,
                         1.0f / 3.0f,
                         -0.0f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         16777217.0f,
                         123456.789f};
  {
    SettingsStore store(file_, log_.log);
    for (size_t i = 0; i < std::size(cases); ++i) store.setFloat(fmt::format("f{}", i), cases[i]);
    // Kept out of the table because only being NaN is required of it, not the exact bits.
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.save();
  }
  SettingsStore store(file_, log_.log);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The type is checked before the bits because several cases are whole numbers, such as
    // 1.6777216e7, and must still come back as floats and not as ints.
    ASSERT_TRUE(std::holds_alternative<float>(*store.get(fmt::format("f{}", i))));
    EXPECT_EQ(bits(store.getFloat(fmt::format("f{}", i))), bits(cases[i]));
  }
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
}

TEST_F(StoreTest, UnicodeKeysAndTextsRoundTrip) {
  // The lengths 10 and 3 keep the NUL bytes inside the strings; built from the bare literals they
  // would end at the NUL. Key and text must both survive whole.
  const std::pair<std::string, std::string> cases[] = {
      {"最高分: ", "玩家一 🏀"},
      {"Сirc", "Сirc — круг"},
      {std::string("nul\0inside", 10), std::string("a\0b", 3)},
      {"emoji 🎱", "ünïcödé"},
  };
  {
    SettingsStore store(file_, log_.log);
    for (const auto& [key, text] : cases) store.setString(key, text);
    store.setInt("最高分: int", 12345);
    store.commitFrame();
  }
  SettingsStore store(file_, log_.log);
  for (const auto& [key, text] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.getString(key), text);
  }
  EXPECT_EQ(store.getInt("最高分: int"), 12345);
  // The extra one is the int key. An exact count also catches keys that were cut short or stored
  // twice.
  EXPECT_EQ(store.values().size(), std::size(cases) + 1);
}

// ---------------------------------------------------------------------------
// Keys: has, delete, delete all, and how they mix within one frame.

TEST_F(StoreTest, DeletesAndDeleteAllTakeEffectAtOnceAndOnDisk) {
  {
    SettingsStore store(file_, log_.log);
    store.setInt("keep", 1);
    store.setInt("drop", 2);
    store.setInt("later", 3);
    store.commitFrame();

    store.deleteKey("drop");
    // Deleting an absent key must be harmless; the count of 1 after reopening shows it left
    // nothing behind.
    store.deleteKey("never there");
    EXPECT_FALSE(store.hasKey("drop"));
    EXPECT_TRUE(store.hasKey("keep"));
    store.setInt("later", 4);
    store.deleteKey("later");  // set then delete in one frame: gone
    store.deleteKey("keep");
    store.setInt("keep", 5);  // delete then set in one frame: kept
    store.commitFrame();
  }
  {
    SettingsStore store(file_, log_.log);
    // Of the three committed keys only "keep" is left, with the 5 written after its delete. The
    // queued operations must therefore be applied in call order: with the delete last, "keep"
    // would be gone.
    EXPECT_EQ(store.values().size(), 1u);
    EXPECT_EQ(store.getInt("keep"), 5);

    store.setInt("before", 1);
    store.deleteAll();  // wipes what came before it in the frame too
    EXPECT_TRUE(store.values().empty());
    store.setString("after", "x");  // and keeps what comes after it
    EXPECT_TRUE(store.hasKey("after"));
    store.commitFrame();
  }
  SettingsStore store(file_, log_.log);
  ASSERT_EQ(store.values().size(), 1u);
  EXPECT_EQ(store.getString("after"), "x");
}

// ---------------------------------------------------------------------------
// When values reach the file.

TEST_F(StoreTest, WritesReachTheFileOnlyWhenCommitted) {
  {
    SettingsStore store(file_, log_.log);
    // Opened after the store, which creates the file and its table. Being a second connection it
    // sees only what has been committed. It is also destroyed before the store, so the store is
    // the last to close and can fold the WAL.
    RawDb raw(file_);
    store.setInt("frame", 1);
    EXPECT_TRUE(store.hasKey("frame"));
    EXPECT_FALSE(raw.hasKey("frame"));  // queued, not written
    store.commitFrame();
    EXPECT_TRUE(raw.hasKey("frame"));

    store.setInt("saved", 2);
    EXPECT_FALSE(raw.hasKey("saved"));
    store.save();
    EXPECT_TRUE(raw.hasKey("saved"));

    // A delete is queued like a write: the store forgets the key at once, while the file still has
    // it until the commit.
    store.deleteKey("frame");
    EXPECT_TRUE(raw.hasKey("frame"));
    store.commitFrame();
    EXPECT_FALSE(raw.hasKey("frame"));

    store.setInt("at close", 3);  // the destructor commits the last writes
  }
  std::error_code ec;
  // Closing folds the WAL into the file.
  EXPECT_TRUE(!fs::exists(file_ + "-wal", ec) || fs::file_size(file_ + "-wal") == 0);
  SettingsStore store(file_, log_.log);
  EXPECT_EQ(store.getInt("saved"), 2);
  EXPECT_EQ(store.getInt("at close"), 3);
  EXPECT_FALSE(store.hasKey("frame"));
}

TEST_F(StoreTest, ASceneLoadFoldsEvenASmallWalIntoTheFile) {
  // Far below the page threshold and before the periodic check: only the
  // request of the scene load can bring the marker into the main file.
  const std::string marker = "scene-load-marker-" + std::string(100, 's');
  bg::EngineConfig config;
  config.storePath = file_;
  bg::Engine engine(config);
  engine.scenes().add("First", 0, [](bg::World&) {});
  engine.scenes().add("Second", 1, [](bg::World&) {});
  ASSERT_TRUE(engine.loadScene("First"));
  engine.store().setString("marker", marker);
  engine.frame();
  // The first frame's checks may have folded the WAL already; nothing since.
  engine.store().setString("marker", marker + "2");
  engine.frame();
  // Proves the starting point: the second marker is still missing from the main file, so finding
  // it later must be due to what happens from here on. Searching for the marker with its "2" keeps
  // the first version from matching.
  ASSERT_EQ(readBytes(file_).find(marker + "2"), std::string::npos);
  ASSERT_TRUE(engine.scenes().load("Second"));
  engine.frame();
  bool inFile = false;
  // The fold need not be finished when frame() returns, so the file is polled for up to 120 * 25
  // ms = 3 s. The engine stays alive meanwhile, so closing the store cannot be what moves the
  // marker.
  for (int tries = 0; tries < 120 && !inFile; ++tries) {
    inFile = readBytes(file_).find(marker + "2") != std::string::npos;
    if (!inFile) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(inFile);
}

// Nothing of a killed run's WAL is left once the next run has opened the file.
TEST_F(StoreTest, OpeningEmptiesTheWalALastRunLeft) {
  { SettingsStore store(file_, log_.log); }
  {
    RawDb killed(file_);
    // Without this, SQLite could checkpoint by itself on a commit; the insert has to stay in the
    // WAL.
    sqlite3_wal_autocheckpoint(killed.db, 0);
    killed.exec("INSERT INTO settings VALUES('Coin', 0, 77)");
    // Copied while the connection is still open, since closing it would fold the WAL and spoil the
    // state a killed process leaves. The empty suffix stands for the main file.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(file_ + suffix, file_ + suffix + ".kept");
  }
  // The copies replace whatever the clean close left, so the next store finds the files as they
  // were in mid-run.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::rename(file_ + suffix + ".kept", file_ + suffix);
  ASSERT_GT(fs::file_size(file_ + "-wal"), 0u);
  SettingsStore store(file_, log_.log);
  EXPECT_EQ(store.getInt("Coin"), 77);
  // Measured while the store is still open, so it is the opening that must have emptied the WAL
  // and not the closing.
  EXPECT_EQ(fs::file_size(file_ + "-wal"), 0u);
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(StoreTest, BackgroundCheckpointMovesABigWalIntoTheFile) {
  // Enough data to pass the checkpoint threshold; the marker only reaches the
  // main file through a checkpoint (the frame connection never checkpoints).
  // (Short enough to sit in one page, so it shows up in the file in one piece.)
  const std::string marker = "checkpoint-marker-" + std::string(200, 'm');
  SettingsStore store(file_, log_.log);
  // Committed first, so the marker lies at the start of the WAL, ahead of all the filler.
  store.setString("marker", marker);
  store.commitFrame();
  std::mt19937 rng(7);
  // 400 frames of 3500 letters come to about 1.4 MB. The fixed seed makes the data the same on
  // each run.
  for (int frame = 0; frame < 400; ++frame) {
    std::string filler(3500, 'a');
    for (char& c : filler) c = char('a' + rng() % 26);
    store.setString(fmt::format("filler{}", frame), filler);
    store.commitFrame();
  }
  bool inFile = false;
  // Waits at most 200 * 25 ms = 5 s. The store is still open, so a checkpoint at close cannot pass
  // for the background one.
  for (int tries = 0; tries < 200 && !inFile; ++tries) {
    inFile = readBytes(file_).find(marker) != std::string::npos;
    if (!inFile) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(inFile);
}

// ---------------------------------------------------------------------------
// Damaged files and places that cannot be written.

struct DamageCase {
  // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  void (*damage)(const std::string& path);
};

// The output of mt19937 for a given seed is fixed by the C++ standard, so a failing case can be
// repeated with the same bytes. The cast keeps the low 8 bits of each number.
std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = char(rng());
  return bytes;
}

// Uses its own log so that nothing from the preparation lands in the log_ the test inspects. The
// store closes on return, which leaves the data in the main file, where the damage is then done.
// 300 keys of 200 bytes are about 60 KB, so the table spans many pages.
void writeGood(const std::string& path, int keys) {
  bg::Log quiet;
  SettingsStore store(path, quiet);
  for (int i = 0; i < keys; ++i) store.setString(fmt::format("key{}", i), std::string(200, char('a' + i % 26)));
  store.save();
}

const DamageCase kDamageCases[] = {
    {"Garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << randomBytes(8192, 1); }},
    {"ShortGarbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "not a db"; }},
    {"GarbageWithWal",
     [](const std::string& p) {
       std::ofstream(p, std::ios::binary) << randomBytes(4096, 2);
       std::ofstream(p + "-wal", std::ios::binary) << randomBytes(4096, 3);
     }},
    {"BrokenPage",
     [](const std::string& p) {
       writeGood(p, 300);
       std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
       // Overwrites bytes 4104 to 6103. With 4096-byte pages the first page, holding the file
       // header and the schema, stays intact, so the header alone does not give the damage away.
       f.seekp(4096 + 8);  // inside the table's root page, past its header
       f << randomBytes(2000, 4);
     }},
    {"OtherProgramsDatabase",
     [](const std::string& p) {
       // A perfectly valid database, only without the settings table. It must be moved aside like
       // garbage, not have a table added to it.
       sqlite3* db = nullptr;
       sqlite3_open(p.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);", nullptr,
                    nullptr, nullptr);
       sqlite3_close(db);
     }},
    {"WrongColumns",
     [](const std::string& p) {
       writeGood(p, 1);
       sqlite3* db = nullptr;
       sqlite3_open(p.c_str(), &db);
       // The table has the expected name but other columns, so finding a table called "settings"
       // is not enough to accept the file.
       sqlite3_exec(db, "DROP TABLE settings; CREATE TABLE settings(k, v);", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     }},
    {"IsAFolder", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }},
};

// GoogleTest finds this through the argument's namespace, so it must stay beside DamageCase.
// Without it a failing parameter is shown as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class StoreDamage : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamage, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().damage(file_);
  const bool hadWal = fs::exists(file_ + "-wal");
  // Taken before the store opens, because opening moves the file away. A folder has no bytes to
  // compare and gives an empty string.
  const std::string before = fs::is_regular_file(file_) ? readBytes(file_) : std::string();
  {
    SettingsStore store(file_, log_.log);
    EXPECT_FALSE(store.inMemory());
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(log_.hasError(file_));
    EXPECT_TRUE(log_.hasError("corrupt"));
    store.setInt("fresh", 1);
    store.commitFrame();
  }
  auto aside = filesContaining(".corrupt-");
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(aside[0].rfind("settings.db.corrupt-", 0), 0u) << aside[0];
  if (fs::is_regular_file(dir_ / aside[0])) {
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print kilobytes of binary on a mismatch.
    EXPECT_TRUE(readBytes((dir_ / aside[0]).string()) == before) << "the moved file was changed";
  }
  if (hadWal) {
    EXPECT_TRUE(fs::exists(dir_ / (aside[0] + "-wal")));  // the -wal went with it
  }

  // The fresh file is sound: it reopens without complaint and keeps its value.
  log_.lines.clear();
  SettingsStore store(file_, log_.log);
  EXPECT_EQ(store.getInt("fresh"), 1);
  EXPECT_TRUE(log_.lines.empty());
  // An unchanged count shows that the reopening moved nothing more aside.
  EXPECT_EQ(filesContaining(".corrupt-").size(), aside.size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamage, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST_F(StoreTest, FolderThatCannotBeCreatedGivesAnInMemoryStore) {
  // A regular file where a folder should be: fails for root too.
  writeBytes((dir_ / "plain").string(), "x");
  const std::string path = (dir_ / "plain" / "sub" / "settings.db").string();
  SettingsStore store(path, log_.log);
  EXPECT_TRUE(store.inMemory());
  // The store still reports the path it was asked for, even though it runs in memory.
  EXPECT_EQ(store.path(), path);
  EXPECT_TRUE(log_.hasError((dir_ / "plain" / "sub").string()));
  EXPECT_TRUE(log_.hasError("memory"));
  store.setInt("still works", 3);
  store.commitFrame();
  EXPECT_EQ(store.getInt("still works"), 3);
}

TEST_F(StoreTest, MissingFoldersAreCreated) {
  const std::string path = (dir_ / "a" / "b" / "settings.db").string();
  {
    SettingsStore store(path, log_.log);
    EXPECT_FALSE(store.inMemory());
    store.setInt("x", 1);
  }
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_TRUE(log_.lines.empty());
}

// ---------------------------------------------------------------------------
// Files that cannot be written: the saved progress plays on, nothing is saved.

// Runs `body` as a user who cannot write what `lockDown` makes unwritable:
// as "nobody" in a child process when the tests run as root (for whom no mode
// bit forbids anything), else in this process. Gives what `body` gives.
bool asPlainUser(const std::function<bool()>& body) {
  if (geteuid() != 0) return body();
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The order matters: after setuid the process no longer has the right to change its groups,
    // and would keep root's.
    const bool dropped = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
    // _exit skips the exit handlers and static destructors the child copied from the test program.
    // A failed EXPECT in the child would not reach the parent, so the exit code has to carry the
    // result: 0 only if the drop and the body both succeeded.
    _exit(dropped && body() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct ReadOnlyCase {
  const char* name;
  bool killedWithWal;  // the last run died and left its WAL
  bool fileReadOnly;   // the file, not the folder, is read-only
};

class StoreReadOnly : public StoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(StoreReadOnly, SavedValuesPlayOnInMemoryAndNothingIsWritten) {
  const ReadOnlyCase& c = GetParam();
  {
    SettingsStore store(file_, log_.log);
    store.setInt("Coin", 1234);
    store.setString("SelectedCharacter", "MovedEye");
  }
  if (c.killedWithWal) {
    // A writer that died after its last commit: the value is only in the WAL.
    RawDb other(file_);
    other.exec("PRAGMA journal_mode=WAL");
    // Keeps the 4321 out of the main file, which still holds 1234, so a store that ignores the WAL
    // is caught.
    sqlite3_wal_autocheckpoint(other.db, 0);
    other.exec("UPDATE settings SET value = 4321 WHERE key = 'Coin'");
    fs::copy_file(file_, file_ + ".kept");
    fs::copy_file(file_ + "-wal", file_ + ".kept-wal");
    fs::copy_file(file_ + "-shm", file_ + ".kept-shm");
  }
  if (c.killedWithWal) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::remove(file_ + suffix);
      // Maps ".kept" back to the bare name and ".kept-wal" to "-wal". This runs after `other` has
      // closed, since its close would fold or remove the restored WAL.
      fs::rename(file_ + ".kept" + (suffix[0] ? std::string(suffix) : std::string()), file_ + suffix);
    }
  }
  const std::string before = readBytes(file_);
  // mkdtemp makes the folder 0700, which another user could not even enter. At 0755 that user can
  // read but not create files.
  fs::permissions(dir_, fs::perms(0755));
  if (c.fileReadOnly) {
    // The folder is open to all here, so the file's own mode is the only thing that forbids
    // writing.
    fs::permissions(dir_, fs::perms(0777));
    fs::permissions(file_, fs::perms(0444));
  } else {
    for (const auto& entry : fs::directory_iterator(dir_)) fs::permissions(entry.path(), fs::perms(0644));
    // Without root the body runs as the owner of the folder, so the owner's write bit has to go as
    // well.
    if (geteuid() != 0) fs::permissions(dir_, fs::perms(0555));
  }
  const int expectedCoins = c.killedWithWal ? 4321 : 1234;
  const std::string file = file_;
  const bool ok = asPlainUser([&] {
    // Lives inside the body because the body may run in a forked child, whose changes to memory
    // the parent does not see.
    CapturedLog log;
    bool good = true;
    auto check = [&](bool test, const char* what) {
      if (!test) std::fprintf(stderr, "read-only store: %s\n", what);
      good = good && test;
    };
    {
      SettingsStore store(file, log.log);
      check(store.inMemory(), "runs in memory");
      check(store.getInt("Coin") == expectedCoins, "keeps the saved coins");
      check(store.getString("SelectedCharacter") == "MovedEye", "keeps the saved text");
      store.setInt("Coin", 99);
      store.commitFrame();
      store.save();
      check(store.getInt("Coin") == 99, "plays on with new values in memory");
    }
    // One line in all, although commitFrame and save are both called after the opening.
    check(log.lines.size() == 1, "says it once");
    check(log.hasError("will not be saved") && log.hasError(file), "says that progress will not be saved");
    for (const auto& [level, text] : log.lines) std::fprintf(stderr, "  log: %s\n", text.c_str());
    return good;
  });
  // Restored before the last store opens the file for writing and before TearDown removes the
  // folder.
  fs::permissions(dir_, fs::perms(0755));
  fs::permissions(file_, fs::perms(0644));
  EXPECT_TRUE(ok);
  EXPECT_EQ(readBytes(file_), before) << "the file was changed";
  EXPECT_TRUE(filesContaining(".corrupt-").empty());
  SettingsStore store(file_, log_.log);
  // Opened normally, the file must still give the old coins: the 99 was in memory only, and after
  // a kill the 4321 must still be recoverable from the WAL.
  EXPECT_EQ(store.getInt("Coin"), expectedCoins);
}

const ReadOnlyCase kReadOnlyCases[] = {
    {"FolderCannotBeWritten", false, false},
    {"FolderCannotBeWrittenAfterAKill", true, false},
    {"FileIsReadOnly", false, true},
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Kinds, StoreReadOnly, ::testing::ValuesIn(kReadOnlyCases),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& p) { return std::string(p.param.name); });

TEST_F(StoreTest, MemoryStoreLeavesNoFile) {
  const fs::path cwd = fs::current_path();
  // A store that took the memory name for a file name would create that file relative to the
  // working directory, so the test moves into its empty folder to catch it.
  fs::current_path(dir_);
  {
    SettingsStore store(std::string(SettingsStore::kMemory), log_.log);
    EXPECT_TRUE(store.inMemory());
    store.setInt("x", 1);
    store.save();
  }
  // The working directory belongs to the whole process, so it is put back before the folder is
  // removed and later tests run.
  fs::current_path(cwd);
  EXPECT_TRUE(fs::is_empty(dir_));
}

// ---------------------------------------------------------------------------
// Text of values and the default path.

TEST(StoreValueText, RendersEachTypeExactly) {
  // Floats get the shortest text that reads back to the same value: 0.1f gives "0.1", and the
  // smallest subnormal, about 1.4e-45, needs only "1e-45". Exponents appear for large values such
  // as 1e20f but not for 1e10f. Braces in a text must come through and not be taken as a format.
  const std::pair<StoreValue, std::string> cases[] = {
      {0, "0"},
      {-17, "-17"},
      {std::numeric_limits<int>::min(), "-2147483648"},
      {0.1f, "0.1"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {1e10f, "10000000000"},
      {1e20f, "1e+20"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::string("raw text {}"), "raw text {}"},
      {std::string("Сirc"), "Сirc"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(bg::storeValueText(value), text);
}

TEST(StoreValueText, FloatTextReadsBackToTheSameBits) {
  std::mt19937 rng(11);
  for (int i = 0; i < 2000; ++i) {
    // Random bits cover all exponents evenly, unlike random numbers from a range. About 1 in 256
    // is an infinity or NaN and is skipped.
    float f = std::bit_cast<float>(uint32_t(rng()));
    if (!std::isfinite(f)) continue;
    std::string text = bg::storeValueText(f);
    float back = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(ec, std::errc()) << text;
    // from_chars stops quietly at the first character it cannot use, so the end position must be
    // checked to catch trailing text.
    ASSERT_EQ(end, text.data() + text.size()) << text;
    ASSERT_EQ(bits(back), bits(f)) << text;
  }
}

TEST(DefaultStorePath, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, as the XDG base directory rules ask, and
  // the path falls back to .local/share under HOME.
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "/data/xdg/ballgames/settings.db"},
      {nullptr, "/home/ann", "/home/ann/.local/share/ballgames/settings.db"},
      {"", "/home/ann", "/home/ann/.local/share/ballgames/settings.db"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/ballgames/settings.db"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    // The environment is shared by the whole process, so each case sets or unsets both variables
    // and does not depend on the case before it.
    setenv("HOME", c.home, 1);
    EXPECT_EQ(bg::defaultStorePath(), c.expected);
  }
}
