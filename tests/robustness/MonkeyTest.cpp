#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "RobustnessTally.h"
#include "Scripts/GameManager.h"
#include "app/GameApp.h"
#include "app/HeadlessGame.h"
#include "platform/engine/Calendar.h"
#include "platform/input/Input.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace teavora::test {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kCommandsPerRun = 150;
constexpr double kMonkeyShortPassSeconds = 25;
constexpr float kMonkeyFrame = 1.0f / 60;
// A frame that takes this long on the sanitizer build is a hang, not a slow machine.
constexpr double kHangSeconds = 10;
// Indexed controls are tapped at -1 up to this, far beyond any list the game shows.
constexpr int kOutOfRangeIndex = 40;
// Tries at one tap: a name is drawn again while the game refuses it (hidden, not interactable),
// so the monkey gets about instead of tapping the closed screens' buttons.
constexpr int kTapTries = 8;
// Every third run plays the build on the mediation network.
constexpr int kMediationEvery = 3;
constexpr int kClockJumpSeconds = 3 * 24 * 3600;
// The journeys' player: a recipe's fifteen toppings and three shakes, how long pouring, filling
// and drinking take at most, and the tilts.
constexpr int kToppingsToShake = 15;
constexpr int kShakesToMix = 3;
constexpr int kPourFrames = 6 * 60;
constexpr int kFillFrames = 4 * 60;
constexpr int kDrinkFrames = 15 * 60;
constexpr float kShakeG = 3;
constexpr int kShakeRestFrames = 18;
constexpr engine::Vector3 kDrinkingTilt{0.7f, -0.7f, 0};
constexpr engine::Vector3 kUpright{0, -1, 0};

// The services misbehaving as the sandbox lets them, beside the scenario suites' own sandbox
// files: every run draws one.
const char* const kFaultSandboxes[] = {
    R"({})",
    R"({"network": {"reachable": false}})",
    R"({"remoteConfig": {"fetch": "failure"}, "analytics": {"dependencyStatus": "UnavailableMissing"}})",
    R"({"remoteConfig": {"fetch": "throttled", "values": {"TIME_FOR_INTER": "+3", "LEVEL_CMP": "x, +2, 99999999999", "BANNER_HOME": "maybe"}}})",
    R"({"remoteConfig": {"fetch": "pending", "values": {"TIME_FOR_INTER_146": "0", "CMP_ENABLED": "1"}}})",
    R"({"ads": {"Admob": {"fill": false, "showFails": true}, "IronSource": {"fill": false}}})",
    R"({"ads": {"Admob": {"interstitial": {"showFails": true}, "loadSeconds": 0}, "IronSource": {"revenue": "none"}}})",
    R"({"consent": {"required": true}, "review": {"outcome": "errorLaunchingFlow"}})",
    R"({"consent": {"required": true, "form": "error", "update": "error"}, "messaging": {"token": ""}})",
    R"({"device": {"missingActivities": ["android.settings.WIFI_SETTINGS", "android.intent.action.VIEW"]}, "review": {"outcome": "storeNotFound"}})",
};

std::vector<nlohmann::json> FaultSandboxes() {
    std::vector<nlohmann::json> out;
    for (const char* text : kFaultSandboxes) out.push_back(nlohmann::json::parse(text));
    for (const auto& e : fs::directory_iterator(Scenario(""))) {
        if (e.path().string().ends_with(".sandbox.json")) out.push_back(ReadJson(e.path()));
    }
    return out;
}

// Random commands over every control the game names (indexed ones out of range too), tilts up to
// the sensor's limits, shakes, network flaps, pause and resume, ad and consent answers and clock
// jumps, played straight on the game so a refused tap does not end the run.
class Monkey {
  public:
    Monkey(app::HeadlessGame& game, app::GameApp& app, std::uint64_t seed)
        : game_(game), app_(app), random_(seed) {}

    int tapsTaken = 0;

    // One command and the frames it runs; false when a frame took too long.
    bool Step() {
        switch (Pick(13)) {
            case 0:
            case 1:
            case 2:
                TapSomething();
                return Frames(1 + Pick(3));
            case 3: {
                const float g = platform::Input::kMaxAcceleration;
                std::uniform_real_distribution<float> axis(-1.2f, 1.2f);
                engine::Vector3 tilt{axis(random_), axis(random_), axis(random_)};
                if (Pick(6) == 0) tilt.x = Pick(2) ? g : -g;              // the sensor's extremes
                if (Pick(12) == 0) tilt.y = Pick(2) ? 1e30f : -INFINITY;  // beyond any sensor
                game_.SetAcceleration(tilt);
                return Frames(1 + Pick(120));
            }
            case 4:
                return Shake();
            case 5: {
                const engine::Vector2 screen = game_.screenSize();
                std::uniform_real_distribution<float> x(-screen.x, 2 * screen.x);
                std::uniform_real_distribution<float> y(-screen.y, 2 * screen.y);
                game_.Press({x(random_), y(random_)});
                const bool ok = Frames(1 + Pick(240));
                game_.Release();
                return ok && Frames(1);
            }
            case 6:
                game_.SetNetwork(Pick(2) == 0);
                return Frames(1 + Pick(30));
            case 7: {
                game_.Pause();
                const bool ok = Frames(Pick(3));
                game_.Resume();
                return ok && Frames(1);
            }
            case 8:
                if (Pick(2)) {
                    game_.AdClose();
                } else {
                    game_.AdReward();
                }
                return Frames(1);
            case 9:
                game_.ConsentAnswer(Pick(2) == 0);
                return Frames(1);
            case 10:
                JumpClock();
                return Frames(1 + Pick(30));
            case 11:
                return Pick(2) ? DrinkJourney() : DiyJourney();
            default:
                return Frames(1 + Pick(90));
        }
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // The way a player goes deep, taken from wherever the game is: each tap the game refuses is
    // passed over, so a journey from the wrong screen just does less. Random play then goes on
    // from screens taps alone seldom reach (a finished recipe, the saved list, the done panel).
    bool TapOn(const std::string& target) {
        if (game_.Tap(target) == headless::TapResult::Ok) ++tapsTaken;
        return Frames(1);
    }
    // One of the controls whose names start so, or the prefix itself when there is none.
    std::string AnyOf(const std::string& prefix) {
        std::vector<std::string> found;
        for (std::string& name : app_.context().controls.names()) {
            if (name.starts_with(prefix)) found.push_back(std::move(name));
        }
        if (found.empty()) return prefix;
        return found[static_cast<std::size_t>(Pick(static_cast<int>(found.size())))];
    }
    bool Until(StartMode mode, int maxFrames) {
        for (int i = 0; i < maxFrames && GameManager::instance->startMode != mode; ++i) {
            if (!Frames(1)) return false;
        }
        return true;
    }
    bool DiyJourney() {
        bool ok = TapOn("LanguageUI.back") && TapOn("MainMenu.btnDIY") &&
                  TapOn("MenuSavedDrink.addDrinkButton") &&
                  TapOn(AnyOf("MenuDrinkDIY.listItemButton[")) && TapOn("MenuDrinkDIY.okButton");
        game_.Press({game_.screenSize().x / 2, game_.screenSize().y / 2});
        ok = ok && Until(Mode_AddTopping, kPourFrames);
        game_.Release();
        for (int i = 0; ok && i < kToppingsToShake; ++i) {
            ok = TapOn(AnyOf("ToppingItem["));
        }
        for (int i = 0; ok && i < kShakesToMix; ++i) ok = Shake();
        return ok && TapOn("save");
    }
    bool DrinkJourney() {
        bool ok = TapOn("LanguageUI.back") && TapOn("MainMenu.btnPlay") &&
                  TapOn("BobaSelector.drinkButton") && Frames(kFillFrames);
        game_.SetAcceleration(kDrinkingTilt);
        ok = ok && Until(Mode_DoneDrink, kDrinkFrames);
        game_.SetAcceleration(kUpright);
        return ok && TapOn("rateClose") && Shake();
    }
    // A shake as the scripts make one: a frame at 3 g added on x, then the held reading.
    bool Shake() {
        const engine::Vector3 held = app_.input().acceleration();
        game_.SetAcceleration({held.x + kShakeG, held.y, held.z});
        const bool ok = Frames(1);
        game_.SetAcceleration(held);
        return ok && Frames(kShakeRestFrames);
    }

    void TapSomething() {
        const std::vector<std::string> names = app_.context().controls.names();
        if (names.empty()) return;
        for (int i = 0; i < kTapTries; ++i) {
            std::string target =
                names[static_cast<std::size_t>(Pick(static_cast<int>(names.size())))];
            const std::string index = std::to_string(Pick(kOutOfRangeIndex + 2) - 1);
            if (auto at = target.find("[]"); at != std::string::npos) {
                target.insert(at + 1, index);
            } else if (auto open = target.find('['); open != std::string::npos && Pick(4) == 0) {
                // A fixed entry's name at another index, usually one the game never made.
                target.replace(open + 1, target.find(']', open) - open - 1, index);
            }
            if (game_.Tap(target) == headless::TapResult::Ok) {
                ++tapsTaken;
                return;
            }
        }
    }

    // A jump of up to a few days either way, or anywhere in the calendar's years, or to its
    // last second (the clock then runs on past it).
    void JumpClock() {
        const auto now = app_.scene().calendar().NowUtc();
        switch (Pick(3)) {
            case 0:
                game_.SetClock(
                    now + std::chrono::seconds(Pick(2 * kClockJumpSeconds) - kClockJumpSeconds));
                break;
            case 1: {
                std::uniform_int_distribution<int> year(engine::Calendar::kFirstYear,
                                                        engine::Calendar::kLastYear);
                if (auto t = engine::Calendar::ParseLocal(std::to_string(year(random_)) +
                                                          "-06-15T12:00:00")) {
                    game_.SetClock(*t);
                }
                break;
            }
            default:
                if (auto t = engine::Calendar::ParseLocal(
                        std::to_string(engine::Calendar::kLastYear) + "-12-31T23:59:59")) {
                    game_.SetClock(*t);
                }
        }
    }

    bool Frames(int n) {
        for (int i = 0; i < n; ++i) {
            const auto started = Clock::now();
            game_.RunFrame(kMonkeyFrame);
            if (std::chrono::duration<double>(Clock::now() - started).count() > kHangSeconds) {
                return false;
            }
        }
        return true;
    }

    app::HeadlessGame& game_;
    app::GameApp& app_;
    std::mt19937_64 random_;
};

// A guarded hook that failed is a fault the monkey found, even though the frame went on.
std::vector<std::string> FailedCalls(const nlohmann::json& log) {
    std::vector<std::string> failed;
    for (const auto& line : log) {
        const std::string text = line["text"].get<std::string>();
        if (line["level"] == "error" && text.find("' failed: ") != std::string::npos) {
            failed.push_back(text);
        }
    }
    return failed;
}

TEST(MonkeyTest, RandomPlayOverEveryControlLeavesTheGameSound) {
    const std::vector<nlohmann::json> sandboxes = FaultSandboxes();
    const nlohmann::json mediation = ReadJson(Scenario("ironsource.build.json"));
    RobustnessTally tally;
    int taps = 0;
    std::map<std::string, int> modesSeen;
    const auto deadline = Clock::now() + RobustnessBudget(kMonkeyShortPassSeconds);
    // One data directory for the whole pass, so later runs start from what earlier ones stored.
    TempDir dir;
    for (std::uint64_t seed = 1; Clock::now() < deadline; ++seed) {
        SCOPED_TRACE("monkey seed " + std::to_string(seed));
        app::GameConfig config;
        config.dataDir = dir.path();
        config.seed = seed;
        config.sandbox = sandboxes[seed % sandboxes.size()];
        if (seed % kMediationEvery == 0) config.buildSettings = mediation;
        config.clock = engine::Calendar::ParseLocal("2026-12-22T10:00:00");
        std::string error;
        std::unique_ptr<app::GameApp> app = app::GameApp::Create(config, error);
        ASSERT_TRUE(app) << error;
        app::HeadlessGame game(*app);
        Monkey monkey(game, *app, seed);
        ++tally.runs;
        for (int i = 0; i < kCommandsPerRun && Clock::now() < deadline; ++i) {
            ++tally.commands;
            if (!monkey.Step()) {
                ++tally.hangs;
                ADD_FAILURE() << "a frame took longer than " << kHangSeconds << " s";
                break;
            }
            ++modesSeen[StartModeName(app->context().gameManager->startMode)];
        }
        taps += monkey.tapsTaken;
        const nlohmann::json dump = app->Dump();
        const std::vector<std::string> failed = FailedCalls(dump["log"]);
        tally.crashes += static_cast<std::int64_t>(failed.size());
        EXPECT_TRUE(failed.empty()) << ::testing::PrintToString(failed);
        const nlohmann::json& angle = dump["cup"]["angle"];
        EXPECT_TRUE(angle.is_null() || std::isfinite(angle.get<double>())) << angle;
    }
    // A monkey whose every tap was refused only watched the loading screen.
    EXPECT_GT(taps, 0);
    std::cout << "monkey: " << tally.runs << " runs, " << tally.commands << " commands, " << taps
              << " taps taken; modes:";
    for (const auto& [mode, n] : modesSeen) std::cout << " " << mode << " " << n;
    std::cout << "\n";
    tally.Report();
}

}  // namespace
}  // namespace teavora::test
