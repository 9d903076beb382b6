/*
 * Checks the settings store against real SQLite files: typed values, reopening, foreign files,
 * failing statements and processes killed after a write. Most tests go through a fixture whose
 * stores share one directory and one log, so a second open reads what the first one wrote and
 * errors add up over the test. Damage is done from outside, by writing the file directly or
 * through a separate SQLite connection. The store is expected to log trouble and keep running
 * instead of throwing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/log/DiagnosticLog.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"

using teavora::platform::DiagnosticLog;
using teavora::platform::SettingsStore;
using teavora::test::ReadFile;
using teavora::test::TempDir;
using teavora::test::WriteFile;

namespace {

using Entry = SettingsStore::Entry;

class SettingsStoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(dir.path(), log); }

    // Keeps the order of the log, so tests can tie the first error to the first failing call.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines()) {
            if (line.level == DiagnosticLog::Level::Error) out.push_back(line.text);
        }
        return out;
    }

    // Files in the data directory whose names start with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        }
        return out;
    }

    TempDir dir;
    DiagnosticLog log;
};

// Runs one statement on the store's file through a separate connection, as another tool would.
void ExecOnFile(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite allocates the message on failure and leaves the pointer null on success. It has to be
    // released with sqlite3_free, which accepts null.
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// No case stores either fallback, so getting one back proves that the value is absent or of the
// other type.
constexpr int kIntFallback = -77;
constexpr const char* kStringFallback = "fallback";

// The action runs on an emptied store; the other fields say what the key "k" must then give. A key
// can exist while one getter still returns its fallback, because a value is readable only as the
// type it was set with.
struct TypeCase {
    const char* name;
    std::function<void(SettingsStore&)> act;
    bool has;
    int asInt;
    std::string asString;
};

TEST_F(SettingsStoreTest, ValuesReadBackByTypeAndSurviveReopening) {
    const std::vector<TypeCase> cases = {
        {"missing key", [](SettingsStore&) {}, false, kIntFallback, kStringFallback},
        {"int", [](SettingsStore& s) { s.SetInt("k", 3); }, true, 3, kStringFallback},
        {"zero int", [](SettingsStore& s) { s.SetInt("k", 0); }, true, 0, kStringFallback},
        {"int limits low", [](SettingsStore& s) { s.SetInt("k", INT_MIN); }, true, INT_MIN,
         kStringFallback},
        {"int limits high", [](SettingsStore& s) { s.SetInt("k", INT_MAX); }, true, INT_MAX,
         kStringFallback},
        {"string", [](SettingsStore& s) { s.SetString("k", "mango"); }, true, kIntFallback,
         "mango"},
        {"numeric string stays a string", [](SettingsStore& s) { s.SetString("k", "42"); }, true,
         kIntFallback, "42"},
        {"empty string is a value", [](SettingsStore& s) { s.SetString("k", ""); }, true,
         kIntFallback, ""},
        {"int replaced by string",
         [](SettingsStore& s) {
             // The second set replaces the value together with its type: afterwards the integer
             // read gives the fallback and not 5.
             s.SetInt("k", 5);
             s.SetString("k", "taro");
         },
         true, kIntFallback, "taro"},
        {"string replaced by int",
         [](SettingsStore& s) {
             s.SetString("k", "taro");
             s.SetInt("k", 9);
         },
         true, 9, kStringFallback},
        {"deleted",
         [](SettingsStore& s) {
             s.SetInt("k", 1);
             s.DeleteKey("k");
         },
         false, kIntFallback, kStringFallback},
        {"deleting a missing key is harmless", [](SettingsStore& s) { s.DeleteKey("k"); }, false,
         kIntFallback, kStringFallback},
        {"delete all",
         [](SettingsStore& s) {
             s.SetInt("k", 1);
             s.SetString("other", "x");
             s.DeleteAll();
         },
         false, kIntFallback, kStringFallback},
        {"set after delete all",
         [](SettingsStore& s) {
             // Deleting everything must leave a table that still takes new values.
             s.DeleteAll();
             s.SetInt("k", 2);
         },
         true, 2, kStringFallback},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The scope ends before the store is opened again, so the second round of checks reads
            // from disk through a new connection.
            auto store = Open();
            // The cases share one file, so the key left by the previous case has to go first.
            store->DeleteAll();
            c.act(*store);
            EXPECT_EQ(store->HasKey("k"), c.has);
            EXPECT_EQ(store->GetInt("k", kIntFallback), c.asInt);
            EXPECT_EQ(store->GetString("k", kStringFallback), c.asString);
        }
        auto reopened = Open();
        EXPECT_EQ(reopened->HasKey("k"), c.has);
        EXPECT_EQ(reopened->GetInt("k", kIntFallback), c.asInt);
        EXPECT_EQ(reopened->GetString("k", kStringFallback), c.asString);
    }
    // Checked once for all cases, since they share the log: a missing key or a read as the wrong
    // type is not an error.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SettingsStoreTest, DefaultFallbacksAreZeroAndEmpty) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("num_cup_normal"), 0);
    EXPECT_EQ(store->GetString("save_drink"), "");
}

TEST_F(SettingsStoreTest, AllIsSortedAndDumpKeepsTypes) {
    auto store = Open();
    store->SetString("save_drink", "[]");
    store->SetInt("Language", 3);
    store->SetInt("num_cup_diy", 0);
    store->SetString("first_open", "1");

    // The order goes by character code, so the capital L comes before the lower-case f. The
    // entries were set in another order, and "1" must come back as a string while 0 stays a
    // number.
    std::vector<Entry> expected = {{"Language", 3},
                                   {"first_open", std::string("1")},
                                   {"num_cup_diy", 0},
                                   {"save_drink", std::string("[]")}};
    EXPECT_EQ(store->All(), expected);
    EXPECT_EQ(store->ToJson(), nlohmann::json::parse(R"({"Language": 3, "first_open": "1",
                                                        "num_cup_diy": 0, "save_drink": "[]"})"));
    store->DeleteAll();
    // An empty store dumps as an empty object and not as null.
    EXPECT_EQ(store->ToJson(), nlohmann::json::object());
}

TEST_F(SettingsStoreTest, HostileKeysAndValuesAreStoredAsPlainText) {
    // Quotes, semicolons and wildcards would break or change a statement put together from text.
    // The last entry gives its length, 10, because the string would otherwise end at the embedded
    // NUL after three characters.
    const std::vector<std::string> texts = {
        "'; DROP TABLE settings; --",
        "\"double\" and 'single' quotes",
        "a;b;c",
        "x' OR '1'='1",
        "%_ LIKE wildcards",
        "{} %s %d",
        "ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",
        std::string("nul\0inside", 10),
    };
    {
        auto store = Open();
        store->SetInt("plain", 1);
        // Each text serves as key and value at once, so both ways into the statement are covered.
        for (const std::string& t : texts) store->SetString(t, t);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("plain"), 1);
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(store->HasKey(t));
        EXPECT_EQ(store->GetString(t), t);
    }
    // One entry for each text plus "plain": no key was cut short or folded into another.
    EXPECT_EQ(store->All().size(), texts.size() + 1);
    EXPECT_FALSE(store->HasKey("x"));  // no text matched as a pattern
    EXPECT_TRUE(Errors().empty());
}

// A value set is committed before the call returns: a process killed right after the set, with
// no chance to close the database, loses nothing.
TEST_F(SettingsStoreTest, ValueSurvivesProcessKilledRightAfterSet) {
    // The child reports through this pipe that its writes have returned; the parent waits for that
    // byte before it looks at how the child ended.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        DiagnosticLog childLog;
        // Opened after the fork, because an SQLite connection must not be carried over into a
        // child process.
        auto store = SettingsStore::Open(dir.path(), childLog);
        store->SetInt("num_cup_normal", 12);
        store->SetString("save_drink", R"([{"milkTeaType":2}])");
        store->SetInt("Language", 4);
        // Set and then deleted, so the test shows that a deletion is committed at once too.
        store->DeleteKey("Language");
        char done = 'k';
        (void)!write(ready[1], &done, 1);
        // This signal cannot be caught, so no destructor runs and the database is never closed.
        raise(SIGKILL);
        _exit(1);  // not reached
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of waiting forever.
    close(ready[1]);
    char message = 0;
    ASSERT_EQ(read(ready[0], &message, 1), 1);
    close(ready[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit would mean that the child never reached the kill, and the test would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // Opened only after the child has been waited for, when its file locks are gone.
    auto store = Open();
    EXPECT_EQ(store->GetInt("num_cup_normal"), 12);
    EXPECT_EQ(store->GetString("save_drink"), R"([{"milkTeaType":2}])");
    EXPECT_FALSE(store->HasKey("Language"));
    EXPECT_TRUE(Errors().empty());
}

// A throwaway store (never synced) keeps its commits through a kill as well: they are the
// operating system's once the set returns.
TEST_F(SettingsStoreTest, ThrowawayStoreValueSurvivesProcessKilledRightAfterSet) {
    // No pipe is needed here: waiting for the child puts the two processes in order, and the value
    // 7 can be there only if the set ran.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DiagnosticLog childLog;
        auto store =
            SettingsStore::Open(dir.path(), childLog, SettingsStore::Durability::Throwaway);
        store->SetInt("num_cup_normal", 7);
        raise(SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Opened with the default durability: a file written by a throwaway store reads back in an
    // ordinary one.
    EXPECT_EQ(Open()->GetInt("num_cup_normal"), 7);
    EXPECT_TRUE(Errors().empty());
}

// A named way to plant an unusable file at the path where the store expects its database.
struct BadFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST_F(SettingsStoreTest, ForeignFileIsMovedAsideUnchangedAndStoreStartsEmpty) {
    // The first two files are not SQLite databases. The last two open without trouble but lack the
    // expected table: one has no settings table, the other has one with different columns.
    const std::vector<BadFileCase> cases = {
        {"text file", [](const auto& f) { WriteFile(f, "music=1\nvibration=0\n"); }},
        {"binary noise", [](const auto& f) { WriteFile(f, std::string(4096, '\xA5')); }},
        {"database of another game",
         [](const auto& f) { ExecOnFile(f, "CREATE TABLE scores (name, points)"); }},
        {"database of another shape",
         [](const auto& f) {
             ExecOnFile(f,
                        "CREATE TABLE settings (a, b); INSERT INTO settings "
                        "VALUES (1, 2);");
         }},
    };
    // Eight digits, a dash and six digits, with no counter after them: each case has its own
    // directory, so the plain name is still free.
    const std::regex asideName(R"(settings\.sqlite3\.corrupt-\d{8}-\d{6})");
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory and a log for each case, so exactly one moved file is expected and the first
        // log line belongs to this case.
        TempDir caseDir;
        DiagnosticLog caseLog;
        std::filesystem::path file = caseDir / SettingsStore::kFileName;
        c.make(file);
        // Read before the store opens, to compare with the moved file byte for byte.
        const std::string original = ReadFile(file);

        auto store = SettingsStore::Open(caseDir.path(), caseLog);
        EXPECT_TRUE(store->All().empty());
        // The new database takes the original path; only the foreign file gets another name.
        EXPECT_EQ(store->file(), file);

        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(caseDir.path())) {
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
                aside.push_back(e.path());
            }
        }
        // Stops the test here on any other count, since the lines below index the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName))
            << aside[0].filename();
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
        EXPECT_TRUE(ReadFile(aside[0]) == original) << "the moved file was changed";

        auto lines = caseLog.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].level, DiagnosticLog::Level::Error);
        EXPECT_NE(lines[0].text.find(file.string()), std::string::npos) << lines[0].text;

        // The fresh store is a working one on disk.
        store->SetInt("sound", 1);
        // Closes the store first, so the next open has to find the value in the file.
        store.reset();
        EXPECT_EQ(SettingsStore::Open(caseDir.path(), caseLog)->GetInt("sound"), 1);
    }
}

TEST_F(SettingsStoreTest, CorruptNameAddsCounterWhenTaken) {
    // One fixed moment for all the calls gives them the same time stamp, which forces the names to
    // collide.
    const auto when = std::chrono::system_clock::now();
    std::filesystem::path file = dir / SettingsStore::kFileName;
    std::filesystem::path first = SettingsStore::CorruptName(file, when);
    EXPECT_EQ(first.parent_path(), dir.path());
    WriteFile(first, "old");
    // The counter starts at 1 and goes up past each name that exists: with the plain name and "-1"
    // taken, the result ends in "-2".
    EXPECT_EQ(SettingsStore::CorruptName(file, when), first.string() + "-1");
    WriteFile(first.string() + "-1", "older");
    EXPECT_EQ(SettingsStore::CorruptName(file, when), first.string() + "-2");
}

TEST_F(SettingsStoreTest, UnopenablePathIsLeftAloneAndStoreRunsInMemory) {
    // A folder in the database's place: SQLite cannot open it, and it is not ours to move.
    std::filesystem::path blocker = dir / SettingsStore::kFileName;
    // The file inside makes the folder non-empty, so any attempt to move or replace it would show
    // in the last two checks.
    std::filesystem::create_directory(blocker);
    WriteFile(blocker / "keep.txt", "player data");

    auto store = Open();
    // An empty path marks a store without a file; it still returns the values set during this run.
    EXPECT_TRUE(store->file().empty());
    store->SetInt("vibration", 1);
    EXPECT_EQ(store->GetInt("vibration"), 1);

    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors()[0].find(blocker.string()), std::string::npos) << Errors()[0];
    EXPECT_TRUE(FilesStartingWith("settings.sqlite3.corrupt").empty());
    EXPECT_EQ(ReadFile(blocker / "keep.txt"), "player data");
}

TEST_F(SettingsStoreTest, FailedWriteAndReadLogAnErrorAndNeverThrow) {
    auto store = Open();
    // This write succeeds, so the failures below come from the dropped table and not from a store
    // that never worked.
    store->SetInt("sound", 1);
    // Another tool drops the table under the open store.
    ExecOnFile(dir / SettingsStore::kFileName, "DROP TABLE settings");

    // The order matters: the checks at the end expect the first error to name "sound" and the
    // second "save_drink".
    EXPECT_NO_THROW(store->SetInt("sound", 0));
    EXPECT_NO_THROW(store->SetString("save_drink", "[]"));
    EXPECT_NO_THROW(store->DeleteKey("sound"));
    EXPECT_NO_THROW(store->DeleteAll());
    // A failed read gives the caller's fallback, not the 1 that was stored earlier.
    EXPECT_EQ(store->GetInt("sound", kIntFallback), kIntFallback);
    EXPECT_TRUE(store->All().empty());

    std::vector<std::string> errors = Errors();
    // Only a lower bound, which covers the two messages read below; the later calls may add more.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"sound\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"save_drink\""), std::string::npos) << errors[1];
}

}  // namespace
