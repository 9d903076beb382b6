// One settings write on the main thread: the game's store against a bare SQLite connection with
// the same file layout, pragmas and prepared upsert. The ratio is what the store adds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log/DiagnosticLog.h"
#include "platform/store/SettingsStore.h"

namespace {

std::filesystem::path FreshDir(const char* what) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("teavora-bench-store-") + what + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void StoreSetInt(benchmark::State& state) {
    const auto dir = FreshDir("game");
    {
        teavora::platform::DiagnosticLog log;
        auto store = teavora::platform::SettingsStore::Open(dir, log);
        int value = 0;
        for (auto _ : state) store->SetInt("num_cup_normal", ++value);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreSetInt)->Unit(benchmark::kMicrosecond);

void BareSqliteSetInt(benchmark::State& state) {
    const auto dir = FreshDir("bare");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "settings.sqlite3").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT "
                 "NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "num_cup_normal", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BareSqliteSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
