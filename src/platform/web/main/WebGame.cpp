#include "platform/web/main/WebGame.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/SceneArt.h"
#include "platform/web/MotionReading.h"

namespace {

constexpr const char* kDataDir = "/teavora";  // the log and service records, in page memory
constexpr double kMaxFrameSeconds = 0.1;      // after a stall, catch up at most this much
constexpr double kFirstFrameSeconds = 1.0 / 60;
constexpr double kMillisecondsPerSecond = 1000;

// Puts the part [x0, x1) x [y0, y1) of the frame (RGBA, opaque) on the page's canvas, sized to
// the frame; a canvas of another size (the page was resized) takes the whole frame. The canvas
// reads the frame where the game drew it, through a picture over the game's own memory: nothing
// is copied in script and no garbage is left per frame. That picture is made again when the
// memory grew (its buffer is then another) or the frame moved or took another size.
EM_JS(void, teavora_present,
      (const void* pixels, int width, int height, int x0, int y0, int x1, int y1), {
          var canvas = Module.canvas;
          if (canvas.width != width || canvas.height != height || !Module.teavoraContext) {
              canvas.width = width;
              canvas.height = height;
              Module.teavoraContext = canvas.getContext('2d', {alpha : false});
              x0 = 0;
              y0 = 0;
              x1 = width;
              y1 = height;
          }
          var image = Module.teavoraImage;
          if (!image || image.width != width || image.height != height ||
              image.data.buffer != HEAPU8.buffer || Module.teavoraPixels != pixels) {
              var view = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
              image = Module.teavoraImage = new ImageData(view, width, height);
              Module.teavoraPixels = pixels;
          }
          Module.teavoraContext.putImageData(image, 0, 0, x0, y0, x1 - x0, y1 - y0);
      });

}  // namespace

namespace teavora::web {

std::unique_ptr<WebGame> WebGame::Create(const ui::Screen& screen, std::string& error) {
    std::unique_ptr<WebGame> game(new WebGame());
    std::error_code ec;
    std::filesystem::create_directories(kDataDir, ec);
    app::GameConfig config;
    config.dataDir = kDataDir;
    config.seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    config.screen = screen;
    WebGame* self = game.get();
    config.openSound = [self](engine::Logger&) {
        auto output = std::make_unique<WebAudioOutput>();
        self->audio_ = output.get();
        return std::unique_ptr<audio::AudioOutput>(std::move(output));
    };
    game->app_ = app::GameApp::Create(config, error);
    if (!game->app_) return nullptr;
    app::GameApp& app = *game->app_;
    game->sprites_ = app::SceneArt::CreateSprites();
    game->renderer_ = std::make_unique<desktop::SoftwareRenderer>(*game->sprites_, app.log());
    game->renderer_->SetCamera(app::SceneArt::WorldCamera());
    game->renderer_->SetAdStage(&app.adStage());
    game->pointer_ = std::make_unique<desktop::PointerRouter>(
        app.input(), *game->renderer_, app.scene(), app.screen(), app.adStage());
    // Drawn in the frame's rendering phase, put on the canvas after the frame.
    app.scene().SetRenderHook([self] {
        const double start = emscripten_get_now();
        self->renderer_->Render(self->app_->scene(), self->app_->screen());
        self->renderMs_ = emscripten_get_now() - start;
        const auto& bands = self->renderer_->redrawnBands();
        self->unsent_.insert(self->unsent_.end(), bands.begin(), bands.end());
    });
    return game;
}

WebGame::~WebGame() {
    if (app_) app_->scene().SetRenderHook({});
}

void WebGame::Frame(double nowMs) {
    const double dt =
        lastMs_ < 0 ? kFirstFrameSeconds
                    : std::clamp((nowMs - lastMs_) / kMillisecondsPerSecond, 0.0, kMaxFrameSeconds);
    lastMs_ = nowMs;
    if (hidden_) return;
    const double start = emscripten_get_now();
    app_->input().SetAcceleration(sensor_ ? sensed_ : tilt_.Update(float(dt)));
    app_->scene().Frame(float(dt));
    const double presentStart = emscripten_get_now();
    // Only what was drawn anew goes to the canvas; a still frame sends nothing.
    const desktop::Image& frame = renderer_->frame();
    const desktop::PixelBox within{0, 0, frame.width, frame.height};
    for (const desktop::PixelBox& unsent : unsent_) {
        const desktop::PixelBox box = unsent.Meet(within);  // a band of an earlier size is cut
        if (!box.empty())
            teavora_present(frame.rgba.data(), frame.width, frame.height, box.x0, box.y0, box.x1,
                            box.y1);
    }
    unsent_.clear();
    presentMs_ = emscripten_get_now() - presentStart;
    device_.Follow(app_->record());
    frameMs_ = emscripten_get_now() - start;
}

void WebGame::Pointer(PointerPhase phase, float x, float y) {
    switch (phase) {
        case PointerPhase::Down:
            pointer_->Press(x, y);
            break;
        case PointerPhase::Move:
            pointer_->Move(x, y);
            break;
        case PointerPhase::Up:
            pointer_->Release(x, y);
            break;
    }
}

void WebGame::Motion(engine::Vector3 metresPerSecond2, float orientationDegrees,
                     bool oppositeSign) {
    sensor_ = true;
    sensed_ = MotionReading::ToGameReading(metresPerSecond2, orientationDegrees, oppositeSign);
}

void WebGame::KeyChanged(Key key, bool down) {
    switch (key) {
        case Key::Left:
            rollKeys_[0] = down;
            break;
        case Key::Right:
            rollKeys_[1] = down;
            break;
        case Key::Up:
            pitchKeys_[0] = down;
            break;
        case Key::Down:
            pitchKeys_[1] = down;
            break;
        case Key::Shake:
            if (down) tilt_.Shake();
            break;
        case Key::Upright:
            if (down) tilt_.Upright();
            break;
    }
    // Left turns the phone's top to the left: gravity moves towards -x.
    tilt_.SetHeld(rollKeys_[1] - rollKeys_[0], pitchKeys_[1] - pitchKeys_[0]);
}

void WebGame::TiltDrag(DragPhase phase, float dxShare) {
    if (phase == DragPhase::Begin) tilt_.BeginDrag();
    tilt_.Drag(dxShare);
}

void WebGame::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    app_->scene().SetApplicationPaused(hidden);
}

}  // namespace teavora::web
