#include "platform/settings_store.h"

#include "platform/log.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>

namespace bg {
namespace {

namespace fs = std::filesystem;

// Marks a file as ours, so a database of another program at our path is not
// mistaken for an empty store.
constexpr int kApplicationId = 0x42476D53;  // "BGmS"
constexpr int kSchemaVersion = 1;

// The "type" column: the value column alone cannot tell an int from a text
// that looks like one once it has been through other tools.
enum ValueType : int { kTypeInt = 0, kTypeFloat = 1, kTypeText = 2 };

// The background connection checkpoints when the WAL holds this many pages
// (4 KiB each) or, if anything is waiting, this often.
constexpr int kCheckpointPages = 256;
constexpr auto kCheckpointPeriod = std::chrono::seconds(5);
// Once a checkpoint has caught up, the next commit cuts the WAL file back to
// this size: a run that once wrote a lot leaves no large file behind.
constexpr int kWalSizeLimitBytes = 1 << 20;

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Why opening failed decides what happens to the file.
enum class OpenFailure {
  Damaged,   // not a database, corrupt or not ours: moved aside, start fresh
  ReadOnly,  // sound but cannot be written: play with its values in memory
  Other,     // busy, I/O: leave the file alone, run in memory
};

struct OpenError {
  OpenFailure kind;
  std::string what;
};

std::string dbMessage(sqlite3* db, int rc) {
  if (db) return fmt::format("{} ({})", sqlite3_errmsg(db), sqlite3_errstr(rc));
  return sqlite3_errstr(rc);
}

OpenFailure classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_CANTOPEN:  // only reached for a file that exists: a folder, no access
      return OpenFailure::Damaged;
    default:
      return OpenFailure::Other;
  }
}

Stmt prepare(sqlite3* db, std::string_view sql, int& rc) {
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  return Stmt(s);
}

// Runs a statement that yields at most one row and returns its first column as
// text (empty when there is no row).
int querySingle(sqlite3* db, std::string_view sql, std::string* out) {
  int rc = 0;
  Stmt s = prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) {
    if (out) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
      *out = text ? std::string(text, size_t(sqlite3_column_bytes(s.get(), 0))) : std::string();
    }
    return SQLITE_OK;
  }
  if (out) out->clear();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Moves a damaged file and its -wal/-shm out of the way under one new name
// (keeping SQLite's naming, so the set still opens together). Returns the new
// path of the main file, or an empty string if it could not be moved.
std::string moveAside(const std::string& path, std::string& why) {
  std::string base = fmt::format("{}.corrupt-{}", path, timeStamp());
  std::string target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = fmt::format("{}-{}", base, n);
  fs::rename(path, target, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
  }
  return target;
}

// Checkpoints the WAL on a connection of its own, off the frame thread. The
// frame thread only ever sets a flag and notifies; it never takes the lock the
// worker sleeps on, so it cannot be held up by a checkpoint in progress. (A
// notify that races the worker going to sleep is caught by the periodic wake.)
class Checkpointer {
 public:
  explicit Checkpointer(Db db) : db_(std::move(db)), thread_([this] { run(); }) {}

  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // Frame thread: the WAL holds `pages` pages after a commit.
  void committed(int pages) {
    pending_.store(true, std::memory_order_relaxed);
    if (pages >= kCheckpointPages && !urgent_.exchange(true, std::memory_order_relaxed)) wake_.notify_one();
  }

  // Frame thread: checkpoint soon whatever the WAL holds (a scene load, a
  // natural pause for the player).
  void requestNow() {
    pending_.store(true, std::memory_order_relaxed);
    if (!urgent_.exchange(true, std::memory_order_relaxed)) wake_.notify_one();
  }

  // Frame thread: the result code of a checkpoint that failed since the last call.
  int takeFailure() { return failure_.exchange(SQLITE_OK, std::memory_order_relaxed); }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, kCheckpointPeriod,
                     [this] { return stop_ || urgent_.load(std::memory_order_relaxed); });
      if (stop_) break;
      urgent_.store(false, std::memory_order_relaxed);
      if (!pending_.exchange(false, std::memory_order_relaxed)) continue;
      lock.unlock();
      int rc = sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      if (rc != SQLITE_OK && rc != SQLITE_BUSY) failure_.store(rc, std::memory_order_relaxed);
      lock.lock();
    }
  }

  Db db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> urgent_{false};
  std::atomic<bool> pending_{false};
  std::atomic<int> failure_{SQLITE_OK};
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace

struct SettingsStore::Backend {
  Backend(Db database, const Log& l) : db(std::move(database)), log(l) {}

  ~Backend() {
    // The worker and its connection go first, then the WAL is folded into the
    // file and emptied, so a closed store is one self-contained file. The frame
    // connection (first member) closes last, after its statements.
    checkpointer.reset();
    if (db) sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }

  bool prepareStatements() {
    int rc = 0;
    bool ok = true;
    auto make = [&](std::string_view sql) {
      Stmt s = prepare(db.get(), sql, rc);
      ok = ok && rc == SQLITE_OK;
      return s;
    };
    begin = make("BEGIN IMMEDIATE");
    commit = make("COMMIT");
    rollback = make("ROLLBACK");
    upsert = make("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
    remove = make("DELETE FROM settings WHERE key = ?1");
    clear = make("DELETE FROM settings");
    return ok;
  }

  static int step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
  }

  int writeOne(const std::string& key, const std::optional<StoreValue>& value) {
    if (!value) {
      sqlite3_bind_text(remove.get(), 1, key.data(), int(key.size()), SQLITE_STATIC);
      int rc = step(remove.get());
      sqlite3_clear_bindings(remove.get());
      return rc;
    }
    sqlite3_stmt* s = upsert.get();
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&*value)) {
      sqlite3_bind_int(s, 2, kTypeInt);
      sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
      sqlite3_bind_int(s, 2, kTypeFloat);
      // SQLite has no NaN: it would store NULL, which loading reads back as NaN.
      sqlite3_bind_double(s, 3, double(*f));
    } else {
      const std::string& text = std::get<std::string>(*value);
      sqlite3_bind_int(s, 2, kTypeText);
      sqlite3_bind_text(s, 3, text.data(), int(text.size()), SQLITE_STATIC);
    }
    int rc = step(s);
    sqlite3_clear_bindings(s);
    return rc;
  }

  // Commits everything queued in one transaction. On failure nothing is lost
  // from the queue: the next frame tries again.
  void commitPending() {
    if (int rc = checkpointer ? checkpointer->takeFailure() : SQLITE_OK; rc != SQLITE_OK)
      log.warningf("settings: background checkpoint of {} failed: {}", path, sqlite3_errstr(rc));
    if (!clearAll && pending.empty()) return;
    int rc = step(begin.get());
    if (rc == SQLITE_OK && clearAll) rc = step(clear.get());
    for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) rc = writeOne(it->first, it->second);
    if (rc == SQLITE_OK) rc = step(commit.get());
    if (rc != SQLITE_OK) {
      std::string why = dbMessage(db.get(), rc);
      if (!sqlite3_get_autocommit(db.get())) step(rollback.get());
      // Another process holding the write lock for a moment is normal; say
      // something only when it lasts (about two seconds of frames).
      ++failures;
      if (!reported && ((rc & 0xff) != SQLITE_BUSY || failures >= kFailuresBeforeBusyIsReported)) {
        log.errorf("settings: cannot save to {}: {}; will retry", path, why);
        reported = true;
      }
      return;
    }
    if (reported) log.infof("settings: saving to {} works again", path);
    failures = 0;
    reported = false;
    clearAll = false;
    pending.clear();
  }

  static int onWal(void* self, sqlite3*, const char*, int pages) {
    auto* backend = static_cast<Backend*>(self);
    if (backend->checkpointer) backend->checkpointer->committed(pages);
    return SQLITE_OK;
  }

  Db db;
  const Log& log;
  std::string path;
  Stmt begin, commit, rollback, upsert, remove, clear;
  // The writes since the last commit, latest per key (nullopt: deleted), and
  // whether a deleteAll() comes before them.
  bool clearAll = false;
  std::map<std::string, std::optional<StoreValue>, std::less<>> pending;
  // Commits that failed in a row.
  static constexpr int kFailuresBeforeBusyIsReported = 120;
  int failures = 0;
  bool reported = false;
  std::unique_ptr<Checkpointer> checkpointer;
};

namespace {

using Values = std::map<std::string, StoreValue, std::less<>>;

// Whose file is it? Asked before anything is changed, so a file that is moved
// aside keeps its bytes. Sets `fresh` for a file with nothing in it yet.
std::optional<OpenError> checkOwner(sqlite3* db, bool& fresh) {
  std::string result;
  int rc = querySingle(db, "PRAGMA integrity_check", &result);
  if (rc != SQLITE_OK) return OpenError{classify(rc), fmt::format("integrity check: {}", dbMessage(db, rc))};
  if (result != "ok") return OpenError{OpenFailure::Damaged, fmt::format("integrity check: {}", result)};
  std::string appId, version, tables;
  if ((rc = querySingle(db, "PRAGMA application_id", &appId)) != SQLITE_OK ||
      (rc = querySingle(db, "PRAGMA user_version", &version)) != SQLITE_OK ||
      (rc = querySingle(db, "SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK)
    return OpenError{classify(rc), fmt::format("schema: {}", dbMessage(db, rc))};
  fresh = tables == "0" && appId == "0";
  if (!fresh) {
    if (appId != std::to_string(kApplicationId)) return OpenError{OpenFailure::Damaged, "not a settings file"};
    if (version != std::to_string(kSchemaVersion))
      return OpenError{OpenFailure::Damaged, fmt::format("unknown schema version {}", version)};
  }
  return std::nullopt;
}

// Reads every value of a checked file.
std::optional<OpenError> readValues(sqlite3* db, const std::string& path, Values& values, const Log& log) {
  int rc = 0;
  Stmt select = prepare(db, "SELECT key, type, value FROM settings", rc);
  if (rc != SQLITE_OK) return OpenError{OpenFailure::Damaged, fmt::format("schema: {}", dbMessage(db, rc))};
  int skipped = 0;
  sqlite3_stmt* s = select.get();
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), size_t(sqlite3_column_bytes(s, 0)));
    const int stored = sqlite3_column_type(s, 2);
    switch (sqlite3_column_int(s, 1)) {
      case kTypeInt: {
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (stored == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX) {
          values.insert_or_assign(std::move(key), int(v));
          continue;
        }
        break;
      }
      case kTypeFloat:
        if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) {
          values.insert_or_assign(std::move(key), float(sqlite3_column_double(s, 2)));
          continue;
        }
        if (stored == SQLITE_NULL) {
          values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
          continue;
        }
        break;
      case kTypeText:
        if (stored == SQLITE_TEXT) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
          values.insert_or_assign(std::move(key), std::string(text, size_t(sqlite3_column_bytes(s, 2))));
          continue;
        }
        break;
      default: break;
    }
    ++skipped;
  }
  if (rc != SQLITE_DONE) return OpenError{classify(rc), fmt::format("read: {}", dbMessage(db, rc))};
  if (skipped) log.warningf("settings: {} holds {} unreadable value(s); they are ignored", path, skipped);
  return std::nullopt;
}

// Opens the file, checks it, prepares it for frame commits and reads every
// value. Any failure leaves the file closed.
std::variant<Db, OpenError> openChecked(const std::string& path, Values& values, const Log& log) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  auto fail = [&](int code, std::string_view doing) {
    return OpenError{classify(code), fmt::format("{}: {}", doing, dbMessage(db.get(), code))};
  };
  if (rc != SQLITE_OK) return fail(rc, "open");
  sqlite3_extended_result_codes(db.get(), 1);
  // Until the file has passed its checks, closing must not fold a WAL into it
  // or delete that WAL: a damaged set is moved aside as it was found.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another instance of the program may hold the write lock for a moment.
  sqlite3_busy_timeout(db.get(), 2000);

  bool fresh = false;
  if (auto err = checkOwner(db.get(), fresh)) return *err;
  if (sqlite3_db_readonly(db.get(), "main") == 1) return OpenError{OpenFailure::ReadOnly, "the file is read-only"};

  std::string result;
  if ((rc = querySingle(db.get(), "PRAGMA journal_mode=WAL", &result)) != SQLITE_OK) return fail(rc, "journal mode");
  if (result != "wal") log.warningf("settings: {} cannot use a WAL journal ({}); saving will be slower", path, result);
  if ((rc = querySingle(db.get(), "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK) return fail(rc, "synchronous");
  if ((rc = querySingle(db.get(), fmt::format("PRAGMA journal_size_limit={}", kWalSizeLimitBytes), nullptr)) !=
      SQLITE_OK)
    return fail(rc, "journal size limit");
  // Checkpoints happen on the background connection, never inside a commit.
  sqlite3_wal_autocheckpoint(db.get(), 0);

  if (fresh) {
    const std::string create = fmt::format(
        "BEGIN;"
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id={};"
        "PRAGMA user_version={};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    if ((rc = sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
      return fail(rc, "create table");
  }

  if (auto err = readValues(db.get(), path, values, log)) return *err;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // From now on the frame thread must not sleep on a lock: a busy commit fails
  // at once and its writes go with the next frame.
  sqlite3_busy_timeout(db.get(), 0);
  // A run that was killed leaves its WAL behind, and the next run would append
  // to it: fold it in and empty it now, while nothing else is going on. (Busy,
  // when another instance is using the file: the background checkpoints and
  // the size limit take over.)
  sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return db;
}

// A path as an SQLite URI ("file:" with '%', '?' and '#' escaped).
std::string fileUri(const std::string& path, std::string_view query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else uri += c;
  }
  return uri + "?" + std::string(query);
}

// Reads the values of a file that cannot be written (or whose folder cannot
// be): nothing is changed on disk. A WAL file needs its -shm beside it, which
// a folder that cannot be written cannot get; then the file is read as it is
// (immutable), without what only the WAL holds.
std::optional<OpenError> readOnlyValues(const std::string& path, Values& values, const Log& log) {
  std::optional<OpenError> failure;
  for (std::string_view query : {"mode=ro", "immutable=1"}) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
      failure = OpenError{classify(rc), fmt::format("open: {}", dbMessage(db.get(), rc))};
      continue;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    bool fresh = false;
    failure = checkOwner(db.get(), fresh);
    if (!failure && !fresh) {
      Values read;
      failure = readValues(db.get(), path, read, log);
      if (!failure) values = std::move(read);
    }
    // Damage is damage in either mode; only a file that cannot be opened
    // this way is worth the second way.
    if (!failure || failure->kind == OpenFailure::Damaged) return failure;
  }
  return failure;
}

}  // namespace

SettingsStore::SettingsStore(std::string path, const Log& log) : path_(std::move(path)), log_(log) {
  if (path_ == kMemory) return;

  const fs::path file(path_);
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (!ec && access(file.parent_path().c_str(), W_OK | X_OK) != 0) ec = std::error_code(errno, std::generic_category());
  }
  if (ec) {
    // The progress saved so far is still the player's: play with it.
    openReadOnly(fmt::format("cannot write the folder {} ({})", file.parent_path().string(), ec.message()));
    return;
  }

  const bool existed = fs::exists(file, ec);
  Values loaded;
  auto opened = openChecked(path_, loaded, log_);
  if (auto* err = std::get_if<OpenError>(&opened); err && err->kind == OpenFailure::Damaged && existed) {
    std::string why;
    std::string aside = moveAside(path_, why);
    if (aside.empty()) {
      log_.errorf("settings: {} is damaged ({}) and cannot be moved aside ({}); settings are kept in memory only",
                  path_, err->what, why);
      return;
    }
    log_.errorf("settings: {} is damaged ({}); moved it to {} and starting with empty settings", path_, err->what,
                aside);
    loaded.clear();
    opened = openChecked(path_, loaded, log_);
  }
  if (auto* err = std::get_if<OpenError>(&opened); err && err->kind == OpenFailure::ReadOnly) {
    openReadOnly(fmt::format("{} is read-only", path_));
    return;
  }
  if (auto* err = std::get_if<OpenError>(&opened)) {
    log_.errorf("settings: cannot use {} ({}); settings are kept in memory only and will not be saved", path_,
                err->what);
    return;
  }

  auto backend = std::make_unique<Backend>(std::move(std::get<Db>(opened)), log_);
  backend->path = path_;
  if (!backend->prepareStatements()) {
    log_.errorf("settings: cannot prepare {} ({}); settings are kept in memory only", path_,
                sqlite3_errmsg(backend->db.get()));
    return;
  }

  // The checkpoint connection. Without it the WAL would only be folded in at
  // close; the store still works.
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  Db checkpointDb(raw);
  // A connection learns that the file uses a WAL only when it first reads it;
  // until then its checkpoints do nothing.
  std::string mode;
  if (rc == SQLITE_OK) rc = querySingle(checkpointDb.get(), "PRAGMA journal_mode", &mode);
  if (rc == SQLITE_OK && mode == "wal") {
    sqlite3_wal_autocheckpoint(checkpointDb.get(), 0);
    backend->checkpointer = std::make_unique<Checkpointer>(std::move(checkpointDb));
    sqlite3_wal_hook(backend->db.get(), &Backend::onWal, backend.get());
  } else if (rc != SQLITE_OK) {
    log_.warningf("settings: no background checkpoint for {} ({})", path_, dbMessage(checkpointDb.get(), rc));
  }

  values_ = std::move(loaded);
  backend_ = std::move(backend);
}

void SettingsStore::openReadOnly(const std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) {
    log_.errorf("settings: {}; settings are kept in memory only and will not be saved", why);
    return;
  }
  Values loaded;
  if (auto err = readOnlyValues(path_, loaded, log_)) {
    log_.errorf("settings: {}, and {} cannot be read ({}); settings are kept in memory only and will not be saved",
                why, path_, err->what);
    return;
  }
  values_ = std::move(loaded);
  log_.errorf("settings: {}; playing with the progress saved in {}, but new progress will not be saved", why,
              path_);
}

SettingsStore::~SettingsStore() {
  if (backend_) backend_->commitPending();
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

std::optional<StoreValue> SettingsStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SettingsStore::setInt(std::string_view key, int value) { write(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { write(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void SettingsStore::write(std::string_view key, StoreValue value) {
  if (backend_) backend_->pending.insert_or_assign(std::string(key), value);
  values_.insert_or_assign(std::string(key), std::move(value));
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  if (backend_) backend_->pending.insert_or_assign(it->first, std::nullopt);
  values_.erase(it);
}

void SettingsStore::deleteAll() {
  values_.clear();
  if (backend_) {
    backend_->pending.clear();
    backend_->clearAll = true;
  }
}

void SettingsStore::save() {
  if (backend_) backend_->commitPending();
}

void SettingsStore::commitFrame() {
  if (backend_) backend_->commitPending();
}

void SettingsStore::checkpointSoon() {
  if (backend_ && backend_->checkpointer) backend_->checkpointer->requestNow();
}

bool SettingsStore::inMemory() const { return !backend_; }

std::string storeValueText(const StoreValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return v;
        else
          return fmt::format("{}", v);
      },
      value);
}

std::string defaultStorePath() {
  // Relative values are invalid for XDG variables and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && home[0] ? home : ".") / ".local" / "share";
  }
  return (base / "ballgames" / "settings.db").string();
}

}  // namespace bg
