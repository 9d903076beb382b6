#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>
#include <system_error>

namespace teavora::platform {
namespace {

constexpr const char* kInMemory = ":memory:";
// A second connection (another scene in the same process) may hold the write lock briefly.
constexpr int kBusyTimeoutMs = 2000;
// SQLite's companion files, moved aside with a bad database so they never replay into the new one.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

// The value column has no declared type, so SQLite keeps each row's storage class as bound: an
// int stays an INTEGER and a text that looks like a number stays TEXT.
constexpr const char* kTableName = "settings";
constexpr const char* kListTables = "SELECT name FROM sqlite_master WHERE type = 'table'";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kSelectAll = "SELECT key, value FROM settings ORDER BY key";
// One statement, so the value moves whole or not at all, whatever its type.
constexpr const char* kRename = "UPDATE OR REPLACE settings SET key = ?2 WHERE key = ?1";
constexpr const char* kTableInfo = "PRAGMA table_info(settings)";
// PRAGMA table_info's columns.
constexpr int kInfoName = 1;
constexpr int kInfoType = 2;
constexpr int kInfoNotNull = 3;
constexpr int kInfoPrimaryKey = 5;

constexpr const char* kWholeStore = "every key";

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.push_back('"');
    quoted.append(key);
    quoted.push_back('"');
    return quoted;
}

std::string ErrorText(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

int PrimaryCode(sqlite3* db) {
    constexpr int kPrimaryMask = 0xff;
    return db != nullptr ? (sqlite3_extended_errcode(db) & kPrimaryMask) : SQLITE_NOMEM;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The view need not be NUL-terminated; SQLite copies the bytes.
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

// The column as one of the two value kinds the store holds, or nothing for anything else.
std::optional<SettingsStore::Value> ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, column);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return SettingsStore::Value{static_cast<int>(v)};
        }
        case SQLITE_TEXT:
            return SettingsStore::Value{ColumnText(stmt, column)};
        default:
            return std::nullopt;
    }
}

}  // namespace

void SettingsStore::DbClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SettingsStore::StmtFinalize::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

const SettingsStore::Statement SettingsStore::kStatements[] = {
    {&SettingsStore::select_, kSelect},       {&SettingsStore::upsert_, kUpsert},
    {&SettingsStore::delete_, kDelete},       {&SettingsStore::deleteAll_, kDeleteAll},
    {&SettingsStore::selectAll_, kSelectAll}, {&SettingsStore::rename_, kRename}};

SettingsStore::SettingsStore(engine::Logger& log, std::filesystem::path file)
    : log_(&log), file_(std::move(file)) {}

SettingsStore::~SettingsStore() {
    Disconnect();
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDir,
                                                   engine::Logger& log, Durability durability) {
    std::filesystem::path file = dataDir / kFileName;
    std::unique_ptr<SettingsStore> store(new SettingsStore(log, file));

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);

    std::string why;
    OpenFailure failure = RefuseOddFiles(file, why);
    if (failure == OpenFailure::None) failure = store->Connect(file.string(), why, durability);

    if (failure == OpenFailure::NotADatabase) {
        store->Disconnect();
        std::filesystem::path aside = CorruptName(file, std::chrono::system_clock::now());
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            failure = OpenFailure::Unavailable;
            why += "; moving it aside failed: " + ec.message();
        } else {
            for (const char* suffix : kCompanionSuffixes) {
                std::filesystem::path companion = file.string() + suffix;
                std::error_code ignored;
                if (std::filesystem::exists(companion, ignored)) {
                    std::filesystem::rename(companion, aside.string() + suffix, ignored);
                }
            }
            log.Error("Settings store: " + file.string() + " is not a settings database (" + why +
                      "); moved it to " + aside.string() + " and started empty");
            failure = store->Connect(file.string(), why, durability);
        }
    }

    if (failure != OpenFailure::None) {
        log.Error("Settings store: cannot open " + file.string() + " (" + why +
                  "); settings are kept in memory for this run");
        store->Disconnect();
        store->file_.clear();
        if (store->Connect(kInMemory, why) != OpenFailure::None) {
            log.Error("Settings store: cannot open an in-memory store (" + why + ")");
        }
    }
    return store;
}

SettingsStore::OpenFailure SettingsStore::RefuseOddFiles(const std::filesystem::path& file,
                                                         std::string& why) {
    // A link (dangling or not), a directory or a device where the store belongs is left exactly
    // as found: following it would put the settings, or SQLite's journal, outside the folder.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path path = file.string() + suffix;
        std::error_code ec;
        std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
        if (ec || status.type() == std::filesystem::file_type::not_found ||
            status.type() == std::filesystem::file_type::regular) {
            continue;
        }
        why = path.string() + (status.type() == std::filesystem::file_type::symlink
                                   ? " is a symbolic link"
                                   : " is not a regular file");
        return OpenFailure::Unavailable;
    }
    return OpenFailure::None;
}

bool SettingsStore::HasGameSchema(std::string& why) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), kTableInfo, -1, &raw, nullptr) != SQLITE_OK) {
        why = ErrorText(db_.get());
        return false;
    }
    Stmt info(raw);
    // Exactly the table kCreateTable makes: a text key that is the primary key, and an untyped
    // value, so each row keeps the storage class it was written with.
    bool key = false, value = false, other = false;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const std::string name = ColumnText(raw, kInfoName);
        std::string type = ColumnText(raw, kInfoType);
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool primary = sqlite3_column_int(raw, kInfoPrimaryKey) == 1;
        const bool notNull = sqlite3_column_int(raw, kInfoNotNull) != 0;
        if (name == "key" && type == "TEXT" && primary) {
            key = true;
        } else if (name == "value" && type.empty() && !primary && notNull) {
            value = true;
        } else {
            other = true;
        }
    }
    if (key && value && !other) return true;
    why = "its settings table has another shape";
    return false;
}

SettingsStore::OpenFailure SettingsStore::Connect(const std::string& location, std::string& why,
                                                  Durability durability) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(location.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    db_.reset(raw);
    auto fail = [&](OpenFailure kind) {
        why = ErrorText(db_.get());
        return kind;
    };
    // Only a file SQLite itself calls foreign is moved aside; a disk that refuses us is left alone.
    auto classify = [&]() {
        int code = PrimaryCode(db_.get());
        bool foreign = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return fail(foreign ? OpenFailure::NotADatabase : OpenFailure::Unavailable);
    };
    if (rc != SQLITE_OK) return classify();
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // A throwaway store is this process's alone (a fresh temporary directory): it takes its
    // lock with the first read and holds it for the whole run, so no statement takes or drops
    // file locks (nor looks for another process's journal), and its WAL index lives in memory
    // instead of a shared -shm file (the mode must be set before WAL starts).
    const bool throwaway = durability == Durability::Throwaway;
    if (throwaway && sqlite3_exec(db_.get(), "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr,
                                  nullptr) != SQLITE_OK) {
        return classify();
    }

    // A found settings table is proved ours by preparing every statement the game runs on it:
    // one SQLite refuses (say, a trigger naming a missing table) means another program's file.
    auto prepareAll = [&]() {
        for (const Statement& s : kStatements) {
            if (Prepare(this->*s.slot, s.sql) == nullptr) {
                int code = PrimaryCode(db_.get());
                bool foreign =
                    code == SQLITE_ERROR || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
                return fail(foreign ? OpenFailure::NotADatabase : OpenFailure::Unavailable);
            }
        }
        return OpenFailure::None;
    };

    // Look before writing anything: a file that turns out not to be ours is moved aside exactly
    // as it was found. Reading the schema reads the file's header, where a foreign file shows.
    bool hasSettings = false;
    bool hasOtherTables = false;
    {
        sqlite3_stmt* listing = nullptr;
        if (sqlite3_prepare_v2(db_.get(), kListTables, -1, &listing, nullptr) != SQLITE_OK) {
            return classify();
        }
        Stmt tables(listing);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(listing)) == SQLITE_ROW) {
            (ColumnText(listing, 0) == kTableName ? hasSettings : hasOtherTables) = true;
        }
        if (step != SQLITE_DONE) return classify();
    }
    if (hasOtherTables && !hasSettings) {
        why = "it holds other tables and no settings";
        return OpenFailure::NotADatabase;
    }
    if (hasSettings) {
        if (!HasGameSchema(why)) return OpenFailure::NotADatabase;
        if (OpenFailure f = prepareAll(); f != OpenFailure::None) return f;
    }

    // WAL with NORMAL sync: a commit is in the log file when the call returns, so a killed game
    // loses nothing; only a power cut can take the last commits, and a set costs no fsync. The
    // sync level goes first, so switching a new file to WAL syncs no more than it must. A
    // throwaway store never syncs: the operating system still has every commit of a killed run.
    // Switching to WAL writes the file's first page; a new throwaway file writes it without a
    // rollback journal (made, written and deleted for a page that holds nothing yet), and so
    // without its file's creation and removal. A kept store's is always journaled.
    const char* sync = throwaway ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL";
    const bool empty = !hasSettings && !hasOtherTables;
    if (sqlite3_exec(db_.get(), sync, nullptr, nullptr, nullptr) != SQLITE_OK ||
        (throwaway && empty &&
         sqlite3_exec(db_.get(), "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr) !=
             SQLITE_OK) ||
        sqlite3_exec(db_.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return classify();
    }
    // The table just made is exactly the game's: its statements are prepared as they are first
    // needed (a run seldom renames or deletes), each once.
    return OpenFailure::None;
}

sqlite3_stmt* SettingsStore::Prepare(Stmt& slot, const char* sql) const {
    if (slot || !db_) return slot.get();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &stmt, nullptr) == SQLITE_OK) slot.reset(stmt);
    return slot.get();
}

void SettingsStore::Disconnect() {
    select_.reset();
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    selectAll_.reset();
    rename_.reset();
    db_.reset();
}

SettingsStore::Row SettingsStore::Read(std::string_view key) const {
    Row row;
    sqlite3_stmt* stmt = Prepare(select_, kSelect);
    if (!stmt) {
        if (db_) LogFailure("reading", Quoted(key));
        return row;
    }
    BindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        row.found = true;
        row.value = ColumnValue(stmt, 0);
    } else if (rc != SQLITE_DONE) {
        LogFailure("reading", Quoted(key));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return row;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Read(key).found;
}

std::optional<SettingsStore::Value> SettingsStore::Get(std::string_view key) const {
    return Read(key).value;
}

void SettingsStore::Write(std::string_view key, const Value& value) {
    sqlite3_stmt* stmt = Prepare(upsert_, kUpsert);
    if (!stmt) {
        LogFailure("writing", Quoted(key));
        return;
    }
    BindText(stmt, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, *number);
    } else {
        BindText(stmt, 2, std::get<std::string>(value));
    }
    Run(stmt, "writing", Quoted(key));
}

void SettingsStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* stmt = Prepare(delete_, kDelete);
    if (!stmt) {
        LogFailure("deleting", Quoted(key));
        return;
    }
    BindText(stmt, 1, key);
    Run(stmt, "deleting", Quoted(key));
}

void SettingsStore::RenameKey(std::string_view key, std::string_view newKey) {
    sqlite3_stmt* stmt = Prepare(rename_, kRename);
    if (!stmt) {
        LogFailure("renaming", Quoted(key));
        return;
    }
    BindText(stmt, 1, key);
    BindText(stmt, 2, newKey);
    Run(stmt, "renaming", Quoted(key));
}

void SettingsStore::DeleteAll() {
    sqlite3_stmt* stmt = Prepare(deleteAll_, kDeleteAll);
    if (!stmt) {
        LogFailure("deleting", kWholeStore);
        return;
    }
    Run(stmt, "deleting", kWholeStore);
}

std::vector<SettingsStore::Entry> SettingsStore::All() const {
    std::vector<Entry> entries;
    sqlite3_stmt* stmt = Prepare(selectAll_, kSelectAll);
    if (!stmt) {
        if (db_) LogFailure("listing", kWholeStore);
        return entries;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (std::optional<Value> value = ColumnValue(stmt, 1)) {
            entries.push_back(Entry{ColumnText(stmt, 0), std::move(*value)});
        }
    }
    if (rc != SQLITE_DONE) LogFailure("listing", kWholeStore);
    sqlite3_reset(stmt);
    return entries;
}

bool SettingsStore::Run(sqlite3_stmt* stmt, std::string_view what, std::string_view subject) const {
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) LogFailure(what, subject);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

void SettingsStore::LogFailure(std::string_view what, std::string_view subject) const {
    std::string text = "Settings store: ";
    text += what;
    text += " ";
    text += subject;
    text += " failed: ";
    text += db_ ? ErrorText(db_.get()) : std::string("the store is not open");
    if (!file_.empty()) text += " (" + file_.string() + ")";
    log_->Error(text);
}

}  // namespace teavora::platform
