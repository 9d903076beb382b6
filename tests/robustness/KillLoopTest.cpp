#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RobustnessTally.h"
#include "platform/store/SettingsStore.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace teavora::test {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kKillLoopShortPassSeconds = 25;
constexpr int kCups = 200;
// Every other kill lands between these times after the start (the sanitizer build starts in
// about a second and then drinks a cup in about half a second), the rest this long after the
// first dump shows up, so a loaded machine still has kills with something to check.
constexpr int kEarliestKillMs = 300;
constexpr int kLatestKillMs = 4000;
constexpr int kLatestAfterDumpMs = 2000;
constexpr auto kFirstDumpWait = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr const char* kCupKey = "num_cup_normal";
// The switches the script flips between a cup and the next dump.
const char* const kFlipped[] = {"sound", "vibration"};
// No ads, so nothing comes up over the drink the script does not expect.
constexpr const char* kNoAdsSandbox = R"({"ads": {"Admob": {"fill": false}}})";

// Through the loading screen into a drink, drunk and refilled over and over. Each round commits
// the cup counter, then flips both switches in the settings panel, then dumps (two files in turn,
// so a dump cut by the kill leaves the one before it whole). So after a kill the store holds the
// last whole dump's counter and switches, or one cup more (and then either switch state).
std::string WriterScript() {
    std::string s =
        "until hidden loadingCanvas max 10\ntap MainMenu.btnPlay\ntap BobaSelector.drinkButton\n"
        "wait 4\naccel 0.7 -0.7 0\nuntil mode Mode_DoneDrink max 15\naccel 0 -1 0\n"
        "tap rateClose\n";
    for (int i = 0; i < kCups; ++i) {
        s += "tap settings\ntap music\ntap vibration\ntap settingsClose\ndump dump-" +
             std::to_string(i % 2) +
             ".json\nshake\nuntil mode Mode_Normal max 5\nwait 4\naccel 0.7 -0.7 0\n"
             "until mode Mode_DoneDrink max 15\naccel 0 -1 0\n";
    }
    return s;
}

std::string IntegrityCheck(const fs::path& db) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        return "cannot open";
    }
    std::string result;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
        result = sqlite3_errmsg(raw);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return result;
}

// The newer of the two dumps that parse whole.
nlohmann::json LastWholeDump(const fs::path& dir) {
    nlohmann::json best;
    for (int i = 0; i < 2; ++i) {
        nlohmann::json d = ReadJson(dir / ("dump-" + std::to_string(i) + ".json"));
        if (d.is_object() && (best.is_null() || d["frame"] > best["frame"])) best = std::move(d);
    }
    return best;
}

pid_t Launch(const std::vector<std::string>& args, const fs::path& workingDir) {
    // Everything the child needs is made before the fork: it only calls what is safe there.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TEAVORA_BINARY));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(workingDir.c_str()) != 0) _exit(127);
        // Straight onto the descriptors: closing the inherited stdio streams would print what the
        // test had buffered once more.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(TEAVORA_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

// Whether `after` keeps what `shown` (the last whole dump before the kill) showed committed:
// every key as it was, the cup counter as it was or one cup on, and the switches as they were
// unless that cup was committed (they are flipped after it). Returns the keys lost.
std::vector<std::string> LostWrites(const nlohmann::json& shown, const nlohmann::json& after) {
    std::vector<std::string> lost;
    const int cups = shown.value(kCupKey, 0);
    const int cupsAfter = after.value(kCupKey, 0);
    if (cupsAfter != cups && cupsAfter != cups + 1) lost.push_back(kCupKey);
    const bool cupSince = cupsAfter == cups + 1;
    for (const auto& [key, value] : shown.items()) {
        if (key == kCupKey) continue;
        const bool flipped =
            std::find(std::begin(kFlipped), std::end(kFlipped), key) != std::end(kFlipped);
        if (flipped && cupSince) continue;
        if (!after.contains(key) || after[key] != value) lost.push_back(key);
    }
    return lost;
}

TEST(KillLoopTest, LostWritesRuleTellsACommittedValueFromALaterOne) {
    const nlohmann::json shown = {{"num_cup_normal", 4}, {"sound", 0}, {"first_open", 1}};
    struct Case {
        nlohmann::json after;
        std::vector<std::string> lost;
    } cases[] = {
        {shown, {}},
        {{{"num_cup_normal", 5}, {"sound", 1}, {"first_open", 1}}, {}},  // a cup and a flip since
        {{{"num_cup_normal", 4}, {"sound", 1}, {"first_open", 1}}, {"sound"}},  // flip, no cup
        {{{"num_cup_normal", 3}, {"sound", 0}, {"first_open", 1}}, {"num_cup_normal"}},
        {{{"num_cup_normal", 4}, {"sound", 0}}, {"first_open"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LostWrites(shown, c.after), c.lost) << c.after;
}

TEST(KillLoopTest, AKilledGameLeavesASoundStoreThatKeepsEveryCommittedValue) {
    RobustnessTally tally;
    TempDir dir;
    const fs::path data = dir / "data";
    WriteFile(dir / "writer.scenario", WriterScript());
    WriteFile(dir / "noads.json", kNoAdsSandbox);
    WriteFile(dir / "first.scenario", "until hidden loadingCanvas max 10\ntap LanguageUI.back\n");
    // The first launch answers the language screen; every later one goes straight to the menu.
    ASSERT_EQ(RunGame("--headless --data-dir " + data.string() + " --script " +
                      (dir / "first.scenario").string())
                  .exitCode,
              0);

    std::mt19937 random(11);
    int dumpsChecked = 0;
    const auto deadline = Clock::now() + RobustnessBudget(kKillLoopShortPassSeconds);
    while (Clock::now() < deadline) {
        fs::remove(dir / "dump-0.json");
        fs::remove(dir / "dump-1.json");
        const pid_t pid =
            Launch({"--headless", "--data-dir", data.string(), "--sandbox",
                    (dir / "noads.json").string(), "--script", (dir / "writer.scenario").string()},
                   dir.path());
        ASSERT_GT(pid, 0);
        if (tally.runs % 2 == 1) {
            const auto waitUntil = Clock::now() + kFirstDumpWait;
            while (!fs::exists(dir / "dump-0.json") && Clock::now() < waitUntil) {
                std::this_thread::sleep_for(kPoll);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(
                std::uniform_int_distribution<int>(0, kLatestAfterDumpMs)(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(
                std::uniform_int_distribution<int>(kEarliestKillMs, kLatestKillMs)(random)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ++tally.runs;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++tally.kills;
        } else {
            // The writer ended before its kill: it failed (or ran out of rounds).
            ++tally.crashes;
            ADD_FAILURE() << "the writer ended by itself with status " << status;
        }

        const std::string integrity = IntegrityCheck(data / platform::SettingsStore::kFileName);
        EXPECT_EQ(integrity, "ok");

        // A clean restart: the store opens as it is (nothing moved aside) and keeps the dump's
        // values.
        const GameRun restart = RunGame("--headless --data-dir " + data.string() +
                                        " --seconds 0 --dump " + (dir / "after.json").string());
        EXPECT_EQ(restart.exitCode, 0) << restart.output;
        if (restart.exitCode != 0) ++tally.crashes;
        bool movedAside = false;
        for (const auto& e : fs::directory_iterator(data)) {
            movedAside |= e.path().filename().string().find(".corrupt-") != std::string::npos;
        }
        EXPECT_FALSE(movedAside) << "the restart moved the store aside";
        if (integrity != "ok" || movedAside) ++tally.corruptStores;
        const nlohmann::json after = ReadJson(dir / "after.json");
        ASSERT_TRUE(after.is_object()) << restart.output;
        const nlohmann::json shown = LastWholeDump(dir.path());
        if (!shown.is_object()) continue;  // killed before the first dump
        ++dumpsChecked;
        const std::vector<std::string> lost = LostWrites(shown["settings"], after["settings"]);
        tally.lostWrites += static_cast<std::int64_t>(lost.size());
        EXPECT_TRUE(lost.empty()) << "lost after a kill: " << ::testing::PrintToString(lost)
                                  << "\nshown " << shown["settings"] << "\nafter "
                                  << after["settings"];
    }
    // A pass that never got as far as a dump checked nothing.
    EXPECT_GT(dumpsChecked, 0);
    std::cout << "kill loop: " << tally.kills << " kills, " << dumpsChecked << " dumps checked, "
              << tally.corruptStores << " corrupt stores, " << tally.lostWrites << " lost writes\n";
    tally.Report();
}

}  // namespace
}  // namespace teavora::test
