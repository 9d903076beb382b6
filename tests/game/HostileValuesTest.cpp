/*
 * Feeds the real game stored values and sensor readings it would never produce itself, and checks
 * that it falls back to something usable and keeps what it cannot read. Restart stops the game,
 * edits the settings file with plain SQL and starts it again, so the values arrive by the normal
 * loading path. The results are read from the dump, the log and the live game objects, and TypeOf
 * looks into the file directly where the stored type matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/store/SettingsStore.h"
#include "support/GameFixture.h"

namespace teavora::test {
namespace {

// Values a hand-edited or damaged settings file can hold, read by the real game.
class HostileValues : public GameFixture {
  protected:
    // Stops the game, runs `sql` on its settings file, starts it again.
    void Restart(const std::string& sql) {
        // The game must be gone before the file is edited, so that it neither holds the database
        // open nor writes over the change. Start then reads the edited values afresh.
        app.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / platform::SettingsStore::kFileName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        Start();
    }
    // Asks SQLite for the storage type of a value, which shows whether it was kept unconverted. A
    // key with no row gives "absent".
    std::string TypeOf(const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_open((dir / platform::SettingsStore::kFileName).c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM settings WHERE key = ?1", -1, &stmt,
                           nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into a
        // string first.
        std::string type = sqlite3_step(stmt) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                               : "absent";
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return type;
    }
};

TEST_F(HostileValues, ASavedListThatIsNotTextIsKeptAsideNotOverwritten) {
    // The x'' literal stores a blob, so the value has the wrong type whatever its bytes are.
    Restart("INSERT OR REPLACE INTO settings VALUES ('save_drink', x'5b7b7d5d')");
    ToMenu();
    ASSERT_EQ(game->Tap("MainMenu.btnDIY"), headless::TapResult::Ok);
    Frames(1);
    EXPECT_TRUE(LogHas("error", "saved recipes cannot be read"));
    EXPECT_FALSE(app->store().HasKey("save_drink"));
    EXPECT_EQ(TypeOf("save_drink_unreadable"), "blob") << "kept exactly as it was stored";
    EXPECT_EQ(Dump()["saved"], nlohmann::json::array());
}

TEST_F(HostileValues, SwitchesHoldingAnythingButTheInteger1ReadAsOffAndAreRewritten) {
    // SQL literals, quotes included: text, reals, a blob, an integer too big for 32 bits and a
    // plain 2. Some of them would equal 1 after a conversion, and they must still read as off.
    const char* stored[] = {"'0'", "'abc'", "'1'", "0.0", "1.0", "x'01'", "1099511627776", "2"};
    for (const char* value : stored) {
        Restart(std::string("INSERT OR REPLACE INTO settings VALUES ('sound', ") + value +
                "), ('vibration', " + value + ")");
        Frames(2);
        const nlohmann::json settings = Dump()["settings"];
        EXPECT_EQ(settings["sound"], 0) << value;
        EXPECT_EQ(settings["vibration"], 0) << value;
    }
    // The counterpart to the loop: a real integer 1 must survive the restart, or a game that
    // always wrote 0 would pass.
    Restart("INSERT OR REPLACE INTO settings VALUES ('sound', 1), ('vibration', 1)");
    Frames(2);
    EXPECT_EQ(Dump()["settings"]["sound"], 1);
    EXPECT_EQ(Dump()["settings"]["vibration"], 1);
}

TEST_F(HostileValues, TheCupCounterStopsAtItsLargestValue) {
    Restart("INSERT OR REPLACE INTO settings VALUES ('num_cup_normal', 2147483647)");
    ToFirstDrink();
    Seconds(4);
    app->input().SetAcceleration({0.7f, -0.7f, 0});
    // Waits at most 15 simulated seconds, 900 frames, and stops as soon as the drink is done.
    for (int i = 0; i < 15 * 60 && gm().startMode != Mode_DoneDrink; ++i) Frames(1);
    ASSERT_EQ(gm().startMode, Mode_DoneDrink);
    EXPECT_EQ(Dump()["settings"]["num_cup_normal"], INT_MAX);
    EXPECT_EQ(EventCount("BUMBER_CUP_NOMMAL_2147483647"), 1);
    EXPECT_TRUE(LogHas("warning", "\"num_cup_normal\" is at its largest value"));
    // Called directly, the counter holds at INT_MAX, where adding one would overflow, and still
    // counts normally below it, from 41 to 42.
    EXPECT_EQ(gm().OneMoreCup(INT_MAX, "num_cup_diy"), INT_MAX);
    EXPECT_EQ(gm().OneMoreCup(41, "num_cup_diy"), 42);
}

TEST_F(HostileValues, AnImpossibleSensorReadingNeverLeavesTheLiquidWithoutAnAngle) {
    ToFirstDrink();
    Seconds(4);
    const float inf = std::numeric_limits<float>::infinity();
    app->input().SetAcceleration({inf, std::nanf(""), -inf});
    Frames(30);
    EXPECT_TRUE(std::isfinite(Dump()["cup"]["angle"].get<double>()));
    // A NaN that got into a running value would spread to later results, so the cup must also
    // respond to an ordinary tilt afterwards.
    app->input().SetAcceleration({0.7f, -0.7f, 0});
    for (int i = 0; i < 15 * 60 && gm().startMode != Mode_DoneDrink; ++i) Frames(1);
    EXPECT_EQ(gm().startMode, Mode_DoneDrink) << "the cup can still be drunk";
}

}  // namespace
}  // namespace teavora::test
