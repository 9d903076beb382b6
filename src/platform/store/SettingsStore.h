#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Logger.h"

struct sqlite3;
struct sqlite3_stmt;

namespace teavora::platform {

// The game's persistent key-value store: one SQLite file, `settings.sqlite3`, in the data
// directory, one row per key holding either an int or a string.
//
// Guarantees:
// - Every set or delete is one committed statement (WAL mode, normal sync): when the call
//   returns the value is in the database's log file, so a process killed right after it loses
//   nothing (only a power cut can take the last commits, which the next open rolls back whole).
//   A throwaway store (a headless run's temporary directory, removed when the run ends) is
//   never synced to the disk at all: a killed run still loses nothing, and no run waits on the
//   disk. It is also the process's alone: it holds its file lock until it closes, so another
//   connection to the same file waits for that (at most the busy timeout) and then fails.
// - Reads go to the database, so what the game reads is what a restart would read.
// - Keys and values are bound as parameters, never spliced into SQL: quotes, semicolons and SQL
//   text are stored as plain text.
// - Nothing throws. A failed read logs an error and yields the fallback; a failed write logs an
//   error and leaves the stored value as it was.
// - A file that is not a settings database (nor a database whose settings table has another
//   shape than the game's) is moved aside (never deleted) and the store starts empty; a file
//   that cannot be opened at all, or that is a link, a directory or anything but a regular file
//   (the database or its companions), leaves the disk alone and the store lives in memory for
//   this run. Both log an error naming the file.
// Main thread only.
class SettingsStore {
  public:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string key;
        Value value;
        bool operator==(const Entry&) const = default;
    };

    static constexpr const char* kFileName = "settings.sqlite3";

    // Opens (or creates) the store in `dataDir`, creating the directory if needed. Never fails:
    // see above for what happens to a bad file. `log` must outlive the store.
    enum class Durability { Kept, Throwaway };
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir,
                                               engine::Logger& log,
                                               Durability durability = Durability::Kept);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    // The key's value, int or string, whichever it holds; nullopt when the key is absent.
    std::optional<Value> Get(std::string_view key) const;
    // A key holding a string reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    // A key holding an int reads as the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // A set replaces the whole row, its type included.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Moves the key's value, exactly as stored whatever its type, to `newKey` (replacing what
    // that held) in one statement. Nothing happens when `key` is absent.
    void RenameKey(std::string_view key, std::string_view newKey);
    void DeleteAll();

    // Every key with its value, sorted by key.
    std::vector<Entry> All() const;
    // Object key -> int or string, for the state dump.
    nlohmann::json ToJson() const;

    // The file backing the store; empty when the store lives in memory only.
    const std::filesystem::path& file() const { return file_; }

    // Where a bad file is moved aside: `<file>.corrupt-YYYYMMDD-HHMMSS` in local time at `when`,
    // with "-1", "-2", ... appended when that name is taken.
    static std::filesystem::path CorruptName(const std::filesystem::path& file,
                                             std::chrono::system_clock::time_point when);

  private:
    struct DbClose {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalize {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbClose>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

    // Why opening a file failed: the file is not ours to use, or the disk would not let us in.
    enum class OpenFailure { None, NotADatabase, Unavailable };

    // One row as read back: a row may exist with a type the game never writes (edited by hand).
    struct Row {
        bool found = false;
        std::optional<Value> value;
    };

    SettingsStore(engine::Logger& log, std::filesystem::path file);
    static OpenFailure RefuseOddFiles(const std::filesystem::path& file, std::string& why);
    OpenFailure Connect(const std::string& location, std::string& why,
                        Durability durability = Durability::Kept);
    bool HasGameSchema(std::string& why);
    void Disconnect();
    // The slot's statement, prepared on first use; nullptr when the store is not open or SQLite
    // refuses it (the caller logs).
    sqlite3_stmt* Prepare(Stmt& slot, const char* sql) const;
    Row Read(std::string_view key) const;
    void Write(std::string_view key, const Value& value);
    // Runs a prepared statement that returns no rows, then resets it; logs on failure.
    // `subject` names what was touched in the log line (a quoted key, or the whole store).
    bool Run(sqlite3_stmt* stmt, std::string_view what, std::string_view subject) const;
    void LogFailure(std::string_view what, std::string_view subject) const;

    engine::Logger* log_;
    std::filesystem::path file_;
    Db db_;
    // Prepared on first use (Prepare), or all at open to prove a found table is the game's.
    mutable Stmt select_;
    mutable Stmt upsert_;
    mutable Stmt delete_;
    mutable Stmt deleteAll_;
    mutable Stmt selectAll_;
    mutable Stmt rename_;
    struct Statement {
        Stmt SettingsStore::*slot;
        const char* sql;
    };
    static const Statement kStatements[];
};

}  // namespace teavora::platform
