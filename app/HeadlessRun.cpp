/*
 * Carries one set of options through parsing, game creation, playback and cleanup. The script,
 * sandbox and build overlay are read into locals, and the last two move into a GameConfig once the
 * data directory is resolved. GameApp is created from that config, and HeadlessGame wraps it for
 * the ScenarioRunner. Failures up to and including creation leave through Refuse; after that the
 * exit code is the runner's.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameApp.h"
#include "app/GameModes.h"
#include "app/HeadlessGame.h"
#include "platform/desktop/headless/ScenarioRunner.h"
#include "platform/desktop/headless/ScriptParser.h"
#include "platform/services/Sandbox.h"
#include "platform/store/DataDirectory.h"

namespace teavora::app {
namespace {

constexpr int kBadInput = CommandLine::kBadArgument;

// Writes to stderr, which keeps the message apart from the summary on stdout, and returns the
// status so a caller can report and leave in one statement.
int Refuse(const std::string& message) {
    std::cerr << message << "\n";
    return kBadInput;
}

}  // namespace

int HeadlessRun::Run(const Options& options) {
    if (auto problem = CommandLine::CheckOutputPaths(options)) return Refuse(*problem);

    // Everything that can be wrong with the input is found before the data directory is touched.
    GameModes modes;
    // Without a script option this stays default-constructed and is still handed to the runner.
    headless::Script script;
    std::string error;
    if (options.script) {
        headless::ScriptParser parser(modes);
        auto parsed = parser.ParseFile(*options.script, error);
        if (!parsed) return Refuse(error);
        script = std::move(*parsed);
        if (auto problem = headless::ScenarioRunner::CheckOutputs(script)) return Refuse(*problem);
    }
    nlohmann::json sandbox = nlohmann::json::object();
    if (options.sandbox) {
        auto read = platform::Sandbox::ReadFile(*options.sandbox, error);
        if (!read) return Refuse("teavora: " + error);
        sandbox = std::move(*read);
    }
    nlohmann::json buildSettings = nlohmann::json::object();
    if (options.buildSettings) {
        auto read = BuildSettings::ReadOverlay(*options.buildSettings, error);
        if (!read) return Refuse("teavora: " + error);
        buildSettings = std::move(*read);
    }
    auto dataDir = platform::DataDirectory::Resolve(options.dataDir.value_or(""), true, error);
    if (!dataDir) return Refuse("teavora: " + error);

    GameConfig config;
    config.dataDir = dataDir->path();
    config.throwawayData = dataDir->source() == platform::DataDirectory::Source::Temporary;
    config.sandbox = std::move(sandbox);
    config.buildSettings = std::move(buildSettings);
    config.seed = options.seed.value_or(0);
    // Set even without the option, because nullopt would make the calendar follow the machine's
    // clock instead of being simulated from a start time.
    config.clock = options.clock.value_or(std::chrono::system_clock::now());
    config.screen.width = options.screen.width;
    config.screen.height = options.screen.height;
    config.screen.safeArea = {
        static_cast<float>(options.safeArea.x), static_cast<float>(options.safeArea.y),
        static_cast<float>(options.safeArea.width), static_cast<float>(options.safeArea.height)};
    auto app = GameApp::Create(config, error);
    if (!app) return Refuse("teavora: " + error);

    headless::RunResult result;
    std::string frameTimes;
    {
        // The inner scope ends the game wrapper before app.reset(), since it and its view hold
        // references into the app. The result and the frame time summary are copied out for use
        // afterwards.
        HeadlessGame game(*app, options.stats);
        headless::RunOptions run;
        run.fps = options.fps;
        run.seconds = options.seconds;
        run.dump = options.dump;
        run.screenshot = options.screenshot;
        result = headless::ScenarioRunner(game, run).Run(script);
        if (options.stats) frameTimes = game.frameTimes().Summary();
    }
    app.reset();  // closes the store and the log before their directory may go
    // A temporary directory goes with a run that went well; a failed run's stays for a look.
    bool kept = dataDir->source() != platform::DataDirectory::Source::Temporary ||
                result.exitCode != headless::RunResult::kOk;
    if (!kept) {
        // The error_code overload reports failure without throwing. If removal fails after a good
        // run, kept turns true again and the summary gets the directory's path rather than an
        // empty one.
        std::error_code ec;
        std::filesystem::remove_all(config.dataDir, ec);
        kept = bool(ec);
    }
    std::cout << headless::ScenarioRunner::Summary(result,
                                                   kept ? config.dataDir : std::filesystem::path())
              << "\n";
    if (options.stats) std::cout << "frame times: " << frameTimes << "\n";
    return result.exitCode;
}

}  // namespace teavora::app
