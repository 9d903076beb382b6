#include "app/DesktopRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <thread>

#include "app/GameApp.h"
#include "app/GameView.h"
#include "app/KeyHint.h"
#include "app/ScreenShake.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/KeyboardTilt.h"
#include "platform/desktop/Painter.h"
#include "platform/desktop/PointerRouter.h"
#include "platform/desktop/TextPainter.h"
#include "platform/engine/FrameTimeStats.h"
#include "platform/services/Sandbox.h"
#include "platform/store/DataDirectory.h"

namespace teavora::app {

namespace {

constexpr int kNoDisplay = CommandLine::kBadArgument;
constexpr float kMaxFrameSeconds = 0.1f;    // after a stall, catch up at most this much
constexpr double kRepresentSeconds = 0.5;   // an unchanged frame is still shown again this often
constexpr double kFrameReportSeconds = 10;  // frame-time percentiles go to the log this often

using Clock = std::chrono::steady_clock;

// The picture moved by (dx, dy) pixels, its edges stretched into the gap.
desktop::Image Shifted(const desktop::Image& in, int dx, int dy) {
    desktop::Image out = in;
    for (int y = 0; y < in.height; ++y) {
        const int sy = std::clamp(y - dy, 0, in.height - 1);
        for (int x = 0; x < in.width; ++x) {
            const int sx = std::clamp(x - dx, 0, in.width - 1);
            out.rgba[std::size_t(y) * std::size_t(in.width) + std::size_t(x)] = in.At(sx, sy);
        }
    }
    return out;
}

int Fail(const std::string& message) {
    std::cerr << "teavora: " << message << "\n";
    return kNoDisplay;
}

// The sandbox and build-settings files named on the command line (empty objects when none).
bool ReadSettingFiles(const Options& options, nlohmann::json& sandbox,
                      nlohmann::json& buildSettings, std::string& error) {
    sandbox = nlohmann::json::object();
    if (options.sandbox) {
        auto read = platform::Sandbox::ReadFile(*options.sandbox, error);
        if (!read) return false;
        sandbox = std::move(*read);
    }
    buildSettings = nlohmann::json::object();
    if (options.buildSettings) {
        auto read = BuildSettings::ReadOverlay(*options.buildSettings, error);
        if (!read) return false;
        buildSettings = std::move(*read);
    }
    return true;
}

// The game in its data directory, on a screen of the window's size, with sound that opens off
// the main thread once asked (`sound`).
std::unique_ptr<GameApp> StartGame(const Options& options, nlohmann::json sandbox,
                                   nlohmann::json buildSettings, audio::SdlAudioOutput*& sound,
                                   std::string& error) {
    auto dataDir = platform::DataDirectory::Resolve(options.dataDir.value_or(""), false, error);
    if (!dataDir) return nullptr;
    GameConfig config;
    config.dataDir = dataDir->path();
    config.sandbox = std::move(sandbox);
    config.buildSettings = std::move(buildSettings);
    config.seed = options.seed.value_or(std::uint64_t(Clock::now().time_since_epoch().count()));
    config.openSound = [&sound](engine::Logger& log) -> std::unique_ptr<audio::AudioOutput> {
        auto output = audio::SdlAudioOutput::Unopened(log);
        sound = output.get();
        return output;
    };
    config.screen.width = options.screen.width;
    config.screen.height = options.screen.height;
    config.screen.safeArea = {float(options.safeArea.x), float(options.safeArea.y),
                              float(options.safeArea.width), float(options.safeArea.height)};
    return GameApp::Create(config, error);
}

// Said once the window is up: a machine without a display hears only why there is none.
void SayWhereTheGameKeepsItsData(const Options& options, const GameApp& app) {
    std::cout << "teavora: playing in a " << options.screen.width << "x" << options.screen.height
              << " window; data dir " << app.dataDir().string() << ", log "
              << (app.dataDir() / platform::DiagnosticLog::kFileName).string() << std::endl;
}

// The keyboard as the phone: the arrows tilt it (held: {negative, positive}), space shakes, R
// stands it upright, H shows or hides the key hint, and the back key answers the consent form.
struct Keyboard {
    desktop::KeyboardTilt tilt;
    KeyHint hint{0};
    int rollKeys[2] = {0, 0};
    int pitchKeys[2] = {0, 0};

    void Key(desktop::DesktopWindow::Key key, bool down, GameApp& app, double age) {
        using K = desktop::DesktopWindow::Key;
        switch (key) {
            case K::Left:
                rollKeys[0] = down;
                break;
            case K::Right:
                rollKeys[1] = down;
                break;
            case K::Up:
                pitchKeys[0] = down;
                break;
            case K::Down:
                pitchKeys[1] = down;
                break;
            case K::Shake:
                if (down) tilt.Shake();
                break;
            case K::Upright:
                if (down) tilt.Upright();
                break;
            case K::Hint:
                if (down) hint.Toggle(age);
                break;
            case K::Back:
                // Only the consent form answers the back key.
                if (down) {
                    if (auto* back = app.context().controls.Find("ConsentForm.back")) back->Click();
                }
                break;
            default:
                break;
        }
        // Left turns the phone's top to the left: gravity moves towards -x.
        tilt.SetHeld(rollKeys[1] - rollKeys[0], pitchKeys[1] - pitchKeys[0]);
    }
};

// The key hint drawn over the picture: a dark bar with the keys' text centred on it.
void DrawKeyHint(desktop::Image& shown, desktop::TextPainter& hintText, int width, int height) {
    constexpr float kTextShare = 0.4f;
    constexpr float kBarOpacity = 0.55f;
    const desktop::Quad area = KeyHint::Area(width, height);
    desktop::Painter painter(shown);
    const float bar = area.height();
    painter.FillQuad(area, ui::Color::Rgb(0x000000, kBarOpacity));
    if (const auto* text =
            hintText.Render(KeyHint::kText, bar * kTextShare, false,
                            desktop::TextPainter::Align::Center, int(area.width()), int(bar))) {
        const float x = std::round(area.origin.x + (area.width() - float(text->width)) / 2);
        const float y = std::round(area.origin.y + (bar - float(text->height)) / 2);
        painter.DrawImage(*text, desktop::Quad::Rect(x, y, float(text->width), float(text->height)),
                          ui::Color::White());
    }
}

}  // namespace

int DesktopRun::Run(const Options& options, int frameLimit) {
    // Game code runs behind the engine's guards; this catches what the window and the wiring
    // around them might still throw, so the player gets a message and the store stays closed
    // cleanly by the unwinding.
    try {
        return RunWindow(options, frameLimit);
    } catch (const std::exception& e) {
        std::cerr << "teavora: the game stopped: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "teavora: the game stopped: unknown exception\n";
    }
    return kStopped;
}

int DesktopRun::RunWindow(const Options& options, int frameLimit) {
    const auto launched = Clock::now();
    std::string error;
    nlohmann::json sandbox, buildSettings;
    if (!ReadSettingFiles(options, sandbox, buildSettings, error)) return Fail(error);
    const int width = options.screen.width;
    const int height = options.screen.height;

    // The game first, while SDL's libraries load on another thread, and the pictures of its
    // first frame painted on other threads while this one opens the window (SDL's video start
    // stays on the main thread, with no other SDL call beside it: the sound device opens after
    // it).
    std::jthread sdlLoading = desktop::DesktopWindow::Prepare();
    audio::SdlAudioOutput* sound = nullptr;
    auto app = StartGame(options, std::move(sandbox), std::move(buildSettings), sound, error);
    if (!app) return Fail(error);
    GameView view(*app);
    view.renderer().PaintAhead(app->scene(), app->screen());
    sdlLoading.join();
    auto window = desktop::DesktopWindow::Open("Teavora", width, height, error);
    if (!window) return Fail(error);
    SayWhereTheGameKeepsItsData(options, *app);
    if (sound) sound->StartOpening();

    desktop::TextPainter hintText(&app->log());
    Keyboard keyboard;
    desktop::PointerRouter pointer(app->input(), view.renderer(), app->scene(), app->screen(),
                                   app->adStage());
    bool minimised = false;
    const auto started = Clock::now();
    auto age = [&started] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    ScreenShake shake;
    std::size_t vibrationsSeen = 0;
    // Drawn in the frame's rendering phase, shown after the frame.
    app->scene().SetRenderHook([&view] { view.Render(); });

    desktop::DesktopWindow::Handlers handlers;
    handlers.press = [&](float x, float y) { pointer.Press(x, y); };
    handlers.release = [&](float x, float y) { pointer.Release(x, y); };
    handlers.move = [&](float x, float y) { pointer.Move(x, y); };
    handlers.wheel = [&](float notches) { pointer.Wheel(notches); };
    handlers.key = [&](desktop::DesktopWindow::Key key, bool down) {
        keyboard.Key(key, down, *app, age());
    };
    handlers.minimised = [&](bool now) {
        if (now == minimised) return;
        minimised = now;
        app->scene().SetApplicationPaused(now);
    };

    const auto frameTime = std::chrono::duration<double>(1.0 / kFps);
    auto last = started;
    desktop::Image shown;
    bool hintShown = false, wasShaking = false, firstShown = false;
    engine::FrameTimeStats frameTimes;
    auto reported = started;
    auto presented = started - std::chrono::hours(1);
    for (int frame = 0; frameLimit <= 0 || frame < frameLimit; ++frame) {
        const auto due = last + std::chrono::duration_cast<Clock::duration>(frameTime);
        if (!window->Pump(handlers)) break;
        const auto now = Clock::now();
        const float dt =
            std::min(kMaxFrameSeconds, std::chrono::duration<float>(now - last).count());
        last = now;
        if (minimised) {
            std::this_thread::sleep_for(frameTime);
            continue;
        }
        app->input().SetAcceleration(keyboard.tilt.Update(dt));
        app->scene().Frame(dt);
        // The frame's own work (the scene with its drawing, then showing it), not the wait.
        auto workDone = [&] {
            frameTimes.Add(std::chrono::duration<double>(Clock::now() - now).count());
        };
        if (now - reported >= std::chrono::duration<double>(kFrameReportSeconds)) {
            app->log().Debug("frame times: " + frameTimes.Summary());
            frameTimes.Reset();
            reported = now;
        }

        const auto& vibrations = app->record().vibrations;
        for (; vibrationsSeen < vibrations.size(); ++vibrationsSeen)
            shake.Vibrate(age(), vibrations[vibrationsSeen]);
        const auto offset = shake.Offset(age(), width);
        const bool hintNow = keyboard.hint.Visible(age());
        // A frame that shows nothing new is not sent again, so an idle window idles.
        const bool still = offset.x == 0 && offset.y == 0 && !wasShaking;
        const bool fresh = view.renderer().changed() || !still || hintNow != hintShown ||
                           now - presented >= std::chrono::duration<double>(kRepresentSeconds);
        wasShaking = offset.x != 0 || offset.y != 0;
        if (!fresh) {
            workDone();
            std::this_thread::sleep_until(due);
            continue;
        }
        hintShown = hintNow;
        presented = now;
        shown = view.renderer().frame();
        if (offset.x != 0 || offset.y != 0) shown = Shifted(shown, int(offset.x), int(offset.y));
        if (hintNow && shown.width == width) DrawKeyHint(shown, hintText, width, height);
        window->Present(shown);
        if (!firstShown) {
            firstShown = true;
            const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - launched);
            app->log().Info("first frame shown " + std::to_string(std::lround(ms.count())) +
                            " ms after start");
        }
        workDone();
        std::this_thread::sleep_until(due);
    }
    app->scene().SetRenderHook({});
    return 0;
}

}  // namespace teavora::app
