/*
 * Plants links, pipes, folders and foreign databases where data files belong, then checks that the
 * writers refuse them or move them aside and leave the link targets alone. Append-only files
 * report a failed append, while the log and the settings store carry on in memory. The last tests
 * cover the ordinary side: a store of the right shape reopens without a message, and append-only
 * files rotate at their size limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log/DiagnosticLog.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/store/AppendOnlyFile.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"

namespace teavora::test {
namespace {

using platform::AppendOnlyFile;
using platform::DiagnosticLog;
using platform::JsonLinesFile;
using platform::SettingsStore;
namespace fs = std::filesystem;

// Looks at error lines only, so the same text logged as a warning does not count.
bool HasError(const DiagnosticLog& log, const std::string& fragment) {
    for (const auto& line : log.Lines()) {
        if (line.level == DiagnosticLog::Level::Error &&
            line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Creates the database file if it does not exist yet. A failed ASSERT returns from this helper
// alone; the calling test runs on, marked as failed.
void Exec(const fs::path& db, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(raw);
}

// Something planted where a data file belongs: the game must neither follow it nor write into it.
class HostileDataFiles : public ::testing::Test {
  protected:
    TempDir dir;
    TempDir outside;  // where a planted link points: never written
    // Built from the member above, so the temporary directory has to be declared first.
    fs::path victim = outside / "victim.txt";
    void SetUp() override { WriteFile(victim, "precious\n"); }
};

TEST_F(HostileDataFiles, AppendedFilesRefuseLinksAndAnythingButARegularFile) {
    const std::string names[] = {"events.jsonl", "attribution.jsonl"};
    for (const std::string& name : names) {
        // The target exists and is writable, so an append that followed the link would succeed and
        // change it.
        fs::create_symlink(victim, dir / name);
        JsonLinesFile file(dir / name);
        EXPECT_FALSE(file.Append({{"name", "level_start"}})) << name;
        EXPECT_THAT(file.lastError(), ::testing::HasSubstr("symbolic link")) << name;
        // Removes the link and not its target, which frees the name for the next planted item.
        fs::remove(dir / name);

        // Opening this with a create flag would make the missing target, so the check below looks
        // for a new file outside.
        fs::create_symlink(outside / "not-yet", dir / name);  // a dangling link
        EXPECT_FALSE(JsonLinesFile(dir / name).Append({{"name", "x"}})) << name;
        EXPECT_FALSE(fs::exists(outside / "not-yet")) << name << ": created through the link";
        fs::remove(dir / name);

        ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0);  // would block an open for writing
        JsonLinesFile fifo(dir / name);
        EXPECT_FALSE(fifo.Append({{"name", "x"}})) << name;
        EXPECT_THAT(fifo.lastError(), ::testing::HasSubstr("not a regular file")) << name;
        fs::remove(dir / name);
    }
    EXPECT_EQ(ReadFile(victim), "precious\n");
}

TEST_F(HostileDataFiles, TheLogRefusesALinkAndKeepsItsLinesInMemory) {
    fs::create_symlink(victim, dir / DiagnosticLog::kFileName);
    DiagnosticLog log(dir.path());
    log.Error("a line");
    // An empty path means that the log has no file. The refusal is then found among the log's own
    // lines in memory.
    EXPECT_TRUE(log.file().empty());
    EXPECT_TRUE(HasError(log, "symbolic link"));
    EXPECT_EQ(ReadFile(victim), "precious\n");
}

TEST_F(HostileDataFiles, TheStoreLeavesALinkOrADirectoryAloneAndRunsInMemory) {
    const fs::path db = dir / SettingsStore::kFileName;
    for (int planted = 0; planted < 3; ++planted) {
        // A new log each round, so an error from an earlier round cannot satisfy this one.
        DiagnosticLog log;
        if (planted == 0) fs::create_symlink(outside / "elsewhere.sqlite3", db);  // dangling
        if (planted == 1) fs::create_symlink(victim, db);
        if (planted == 2) fs::create_directory(db);
        auto store = SettingsStore::Open(dir.path(), log);
        store->SetInt("music", 1);
        EXPECT_EQ(store->GetInt("music"), 1) << "the run goes on with a store in memory";
        EXPECT_TRUE(store->file().empty()) << planted;
        EXPECT_TRUE(HasError(log, "settings are kept in memory")) << planted;
        EXPECT_FALSE(fs::exists(outside / "elsewhere.sqlite3")) << planted;
        EXPECT_TRUE(fs::is_symlink(db) || fs::is_directory(db)) << "left exactly as found";
        // Removes only a link or an empty directory; it would throw if the store had put anything
        // inside the planted folder.
        fs::remove(db);
    }
    EXPECT_EQ(ReadFile(victim), "precious\n");
}

TEST_F(HostileDataFiles, ASettingsTableOfAnotherShapeIsMovedAsideAndWritesWork) {
    const fs::path db = dir / SettingsStore::kFileName;
    // The table has the expected name but an integer key column. SQLite would refuse a text key
    // there with "datatype mismatch", so checking the name alone would let every later write fail.
    Exec(db,
         "CREATE TABLE settings (key INTEGER PRIMARY KEY, value INTEGER);"
         "INSERT INTO settings VALUES (1, 2)");
    DiagnosticLog log;
    auto store = SettingsStore::Open(dir.path(), log);
    EXPECT_TRUE(HasError(log, "another shape"));
    store->SetString("save_drink", "[]");
    store->SetInt("music", 0);
    EXPECT_TRUE(HasError(log, "moved it to"));
    EXPECT_FALSE(HasError(log, "datatype mismatch"));
    // Closes the store, so the value read next comes from the file and not from the open
    // connection.
    store.reset();
    DiagnosticLog again;
    EXPECT_EQ(SettingsStore::Open(dir.path(), again)->GetString("save_drink"), "[]")
        << "the new store keeps what was written";
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        // The comparison adds 1 for each file with the marker in its name and 0 for the others.
        aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    EXPECT_GE(aside, 1);
}

TEST_F(HostileDataFiles, TheGamesOwnStoreStillOpensAsItIs) {
    DiagnosticLog log;
    SettingsStore::Open(dir.path(), log)->SetInt("music", 0);
    DiagnosticLog again;
    EXPECT_EQ(SettingsStore::Open(dir.path(), again)->GetInt("music", 1), 0);
    // An empty log shows that the shape check accepts the table the store itself creates.
    EXPECT_TRUE(again.Lines().empty());
}

TEST(AppendOnlyFileTest, RotatesBeforeAnAppendWouldPassTheLimitAndKeepsTheNewestFiles) {
    TempDir dir;
    const fs::path path = dir / "events.jsonl";
    constexpr std::size_t kLimit = 100;
    AppendOnlyFile file(path, kLimit, 2);
    std::string error;
    const std::string line(40, 'x');
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(file.Append(line + "\n", error)) << error;
    // The number goes before the extension, so rotated files still end in .jsonl.
    EXPECT_EQ(AppendOnlyFile::RotatedName(path, 1), dir / "events.1.jsonl");
    EXPECT_EQ(fs::file_size(path), 82u) << "two whole lines, never a split one";
    EXPECT_EQ(fs::file_size(dir / "events.1.jsonl"), 82u);
    EXPECT_EQ(fs::file_size(dir / "events.2.jsonl"), 82u);
    EXPECT_FALSE(fs::exists(dir / "events.3.jsonl"));

    JsonLinesFile events(dir / "big.jsonl", kLimit);
    // As JSON each object needs at least 51 characters, so no two fit in 100 and rotation has to
    // happen.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(events.Append({{"name", line}}));
    EXPECT_LE(fs::file_size(dir / "big.jsonl"), kLimit);
    EXPECT_TRUE(fs::exists(dir / "big.1.jsonl"));
}

}  // namespace
}  // namespace teavora::test
