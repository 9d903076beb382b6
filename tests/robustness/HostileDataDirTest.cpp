#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "RobustnessTally.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace teavora::test {
namespace {

namespace fs = std::filesystem;

const fs::path kDb = "settings.sqlite3";
constexpr const char* kGarbage = "ZZZZ not a database ZZZZ";
// A data directory on a disk this small fills up at the first writes.
// (The store needs its 32 KiB index file and a few log pages before the first commit.)
constexpr const char* kFullDiskSize = "size=128k";
constexpr std::size_t kFullDiskFiller = 68 * 1024;

void Sql(const fs::path& db, const std::string& sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// SQLite's type of the stored value under `key` ("" when there is none).
std::string StoredType(const fs::path& db, const std::string& key) {
    sqlite3* raw = nullptr;
    std::string type;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(raw, "SELECT typeof(value) FROM settings WHERE key = ?", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return type;
}

bool LogHas(const nlohmann::json& dump, const std::string& fragment) {
    for (const auto& line : dump["log"]) {
        if (line["text"].get<std::string>().find(fragment) != std::string::npos) return true;
    }
    return false;
}

// What the data directory holds afterwards besides the game's own files, by name part.
bool HasFileLike(const fs::path& dir, const std::string& part, const std::string& content) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().filename().string().find(part) != std::string::npos &&
            ReadFile(e.path()) == content) {
            return true;
        }
    }
    return false;
}

struct HostileCase {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& victim)> plant;
    int exitCode;  // what the game must answer: it plays on (0) or refuses the directory (2)
    // What must hold after the run (the dump is null when the game refused the directory).
    std::function<void(const fs::path& data, const nlohmann::json& dump)> check;
};

// A data directory someone or something has spoiled: the game starts (or refuses with exit 2),
// never crashes, never writes outside it and never destroys what it finds.
TEST(HostileDataDirTest, EverySpoiledDirectoryIsSurvivedAndNothingOutsideIsTouched) {
    const auto nothing = [](const fs::path&, const nlohmann::json&) {};
    const HostileCase cases[] = {
        {"a file where the directory goes",
         [](const fs::path& d, const fs::path&) { WriteFile(d, "not a folder"); }, 2,
         [](const fs::path& d, const nlohmann::json&) { EXPECT_EQ(ReadFile(d), "not a folder"); }},
        {"a read-only directory",
         [](const fs::path& d, const fs::path&) {
             fs::create_directory(d);
             chmod(d.c_str(), 0500);
         },
         geteuid() == 0 ? 0 : 2,  // root writes anyway
         nothing},
        {"a directory for the database",
         [](const fs::path& d, const fs::path&) { fs::create_directories(d / kDb / "inside"); }, 0,
         [](const fs::path& d, const nlohmann::json& dump) {
             EXPECT_TRUE(fs::is_directory(d / kDb / "inside"));
             EXPECT_TRUE(LogHas(dump, "settings are kept in memory")) << dump["log"];
             EXPECT_EQ(dump["settings"]["first_open"], 1);  // played on in memory
         }},
        {"a zero-byte database",
         [](const fs::path& d, const fs::path&) {
             fs::create_directory(d);
             WriteFile(d / kDb, "");
         },
         0,
         [](const fs::path& d, const nlohmann::json& dump) {
             EXPECT_EQ(dump["settings"]["first_open"], 1);
             EXPECT_GT(fs::file_size(d / kDb), 0u);  // an empty file is an empty database
         }},
        {"garbage for a database",
         [](const fs::path& d, const fs::path&) {
             fs::create_directory(d);
             WriteFile(d / kDb, kGarbage);
         },
         0,
         [](const fs::path& d, const nlohmann::json& dump) {
             EXPECT_TRUE(HasFileLike(d, ".corrupt-", kGarbage)) << "the garbage was not kept";
             EXPECT_TRUE(LogHas(dump, "is not a settings database")) << dump["log"];
             EXPECT_EQ(dump["settings"]["first_open"], 1);
         }},
        {"a settings table of another shape",
         [](const fs::path& d, const fs::path&) {
             fs::create_directory(d);
             Sql(d / kDb,
                 "CREATE TABLE settings (key INTEGER PRIMARY KEY, value INTEGER);"
                 "INSERT INTO settings VALUES (1, 2)");
         },
         0,
         [](const fs::path& d, const nlohmann::json& dump) {
             EXPECT_TRUE(LogHas(dump, "is not a settings database")) << dump["log"];
             EXPECT_EQ(dump["settings"]["first_open"], 1);  // and stored, not failing
             EXPECT_FALSE(LogHas(dump, "datatype mismatch")) << dump["log"];
             bool kept = false;
             for (const auto& e : fs::directory_iterator(d)) {
                 kept |= e.path().filename().string().find(".corrupt-") != std::string::npos;
             }
             EXPECT_TRUE(kept);
         }},
        {"values of the wrong types",
         [](const fs::path& d, const fs::path&) {
             fs::create_directory(d);
             Sql(d / kDb,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                 "INSERT INTO settings VALUES ('sound', x'00'), ('vibration', 'abc'),"
                 "('save_drink', x'5b5d'), ('num_cup_normal', 'many'), ('language', 99999),"
                 "('play_level_count', 'x')");
         },
         0,
         [](const fs::path& d, const nlohmann::json& dump) {
             const nlohmann::json& s = dump["settings"];
             EXPECT_EQ(s["sound"], 0) << s;  // not the integer 1: off, rewritten
             EXPECT_EQ(s["vibration"], 0) << s;
             // The saved list that is not text is kept as it was stored.
             EXPECT_EQ(StoredType(d / kDb, "save_drink_unreadable"), "blob");
         }},
        {"links to a file outside for every data file",
         [](const fs::path& d, const fs::path& victim) {
             fs::create_directory(d);
             for (const char* name : {"settings.sqlite3", "settings.sqlite3-wal", "teavora.log",
                                      "events.jsonl", "attribution.jsonl"}) {
                 fs::create_symlink(victim, d / name);
             }
         },
         0,
         [](const fs::path& d, const nlohmann::json& dump) {
             EXPECT_TRUE(fs::is_symlink(d / "events.jsonl"));
             EXPECT_TRUE(LogHas(dump, "is a symbolic link")) << dump["log"];
         }},
        {"dangling links for every data file",
         [](const fs::path& d, const fs::path& victim) {
             fs::create_directory(d);
             for (const char* name : {"settings.sqlite3", "settings.sqlite3-journal", "teavora.log",
                                      "events.jsonl", "attribution.jsonl"}) {
                 fs::create_symlink(victim.parent_path() / (std::string("made-") + name), d / name);
             }
         },
         0, nothing},
        {"a FIFO for the event file",
         [](const fs::path& d, const fs::path&) {
             fs::create_directory(d);
             mkfifo((d / "events.jsonl").c_str(), 0600);
         },
         0,
         [](const fs::path& d, const nlohmann::json& dump) {
             EXPECT_TRUE(fs::is_fifo(d / "events.jsonl"));
             EXPECT_TRUE(LogHas(dump, "is not a regular file")) << dump["log"];
         }},
    };
    // Into the DIY screen, which reads the saved list; the drink's start writes an event.
    TempDir scripts;
    const fs::path script = scripts / "diy.scenario";
    WriteFile(script,
              "until hidden loadingCanvas max 10\ntap LanguageUI.back\ntap MainMenu.btnDIY\n"
              "frames 10\n");
    RobustnessTally tally;
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TempDir outside;
        const fs::path data = dir / "data";
        const fs::path victim = outside / "victim.txt";
        WriteFile(victim, "precious\n");
        c.plant(data, victim);
        const fs::path dumpFile = dir / "dump.json";
        const GameRun run = RunGame("--headless --data-dir " + data.string() + " --script " +
                                    script.string() + " --dump " + dumpFile.string());
        ++tally.runs;
        if (run.exitCode < 0 || run.exitCode > 2) ++tally.crashes;
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        chmod(data.c_str(), 0700);
        const nlohmann::json dump = ReadJson(dumpFile);
        if (c.exitCode == 0) {
            ASSERT_TRUE(dump.is_object()) << run.output;
        }
        c.check(data, dump);
        EXPECT_EQ(ReadFile(victim), "precious\n");
        for (const auto& e : fs::directory_iterator(outside.path())) {
            EXPECT_EQ(e.path(), victim) << "created outside the data directory";
        }
    }
    tally.Report();
}

// A disk that fills up under the game: the store opens and takes the first sets, then every
// write fails. The game plays on, says why, and once there is room again the store it left opens
// sound with what it had committed.
TEST(HostileDataDirTest, AFullDiskCostsWritesButNotTheGameOrTheStore) {
    TempDir full;
    if (mount("teavora-full", full.path().c_str(), "tmpfs", 0, kFullDiskSize) != 0) {
        GTEST_SKIP() << "no small disk to fill: mounting a tmpfs failed (" << std::strerror(errno)
                     << "); this needs mount rights";
    }
    struct Unmount {
        const fs::path& at;
        ~Unmount() { umount(at.c_str()); }
    } unmount{full.path()};
    RobustnessTally tally;
    const fs::path data = full / "data";
    fs::create_directory(data);
    WriteFile(full / "filler", std::string(kFullDiskFiller, 'x'));
    TempDir dumps;
    // A drink drunk and the switches flipped: more writes than the disk has room for.
    WriteFile(dumps / "play.scenario",
              "until hidden loadingCanvas max 10\ntap LanguageUI.back\ntap MainMenu.btnPlay\n"
              "tap BobaSelector.drinkButton\nwait 4\naccel 0.7 -0.7 0\n"
              "until mode Mode_DoneDrink max 15\naccel 0 -1 0\ntap rateClose\ntap settings\n"
              "tap music\ntap vibration\ntap settingsClose\n");
    const GameRun run =
        RunGame("--headless --data-dir " + data.string() + " --script " +
                (dumps / "play.scenario").string() + " --dump " + (dumps / "full.json").string());
    ++tally.runs;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (run.exitCode != 0) ++tally.crashes;
    const nlohmann::json played = ReadJson(dumps / "full.json");
    ASSERT_TRUE(played.is_object()) << run.output;
    EXPECT_TRUE(LogHas(played, "database or disk is full")) << played["log"];

    fs::remove(full / "filler");
    const GameRun again = RunGame("--headless --data-dir " + data.string() +
                                  " --seconds 1 --dump " + (dumps / "after.json").string());
    ++tally.runs;
    EXPECT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json after = ReadJson(dumps / "after.json");
    ASSERT_TRUE(after.is_object()) << again.output;
    EXPECT_FALSE(LogHas(after, "is not a settings database")) << after["log"];
    for (const auto& [key, value] : played["settings"].items()) {
        EXPECT_EQ(after["settings"][key], value) << key << " committed before the disk filled";
    }
    tally.Report();
}

}  // namespace
}  // namespace teavora::test
