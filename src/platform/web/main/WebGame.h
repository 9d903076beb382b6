#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/desktop/KeyboardTilt.h"
#include "platform/desktop/PointerRouter.h"
#include "platform/desktop/SoftwareRenderer.h"
#include "platform/web/BrowserDevice.h"
#include "platform/web/WebAudioOutput.h"

namespace teavora::web {

// The game in the page: one GameApp on the browser's animation frames, its software-rendered
// frame put on the page's canvas, the page's events (finger, motion sensor, keys, visibility)
// turned into the engine's input. The page program (WebMain.cpp) owns the one instance.
class WebGame {
  public:
    enum class PointerPhase { Down = 0, Move = 1, Up = 2 };
    enum class Key { Left = 0, Right = 1, Up = 2, Down = 3, Shake = 4, Upright = 5 };
    enum class DragPhase { Begin = 0, Move = 1 };

    // The screen is the canvas in device pixels with the page's safe area. nullptr: says why.
    static std::unique_ptr<WebGame> Create(const ui::Screen& screen, std::string& error);
    ~WebGame();

    // One animation frame at the page's clock (milliseconds).
    void Frame(double nowMs);

    void Pointer(PointerPhase phase, float x, float y);
    // The motion sensor's accelerationIncludingGravity (m/s²) and the screen's angle.
    void Motion(engine::Vector3 metresPerSecond2, float orientationDegrees, bool oppositeSign);
    void KeyChanged(Key key, bool down);
    void TiltDrag(DragPhase phase, float dxShare);
    void SetHidden(bool hidden);
    // The canvas took another size, pixel ratio or safe area (the phone turned, the page was
    // resized): the game fits its layout again; the next frame is drawn at the new size.
    void Resize(const ui::Screen& screen) { app_->SetScreen(screen); }

    float* AudioBegin(int sampleRate, int maxFrames) {
        return audio_->Begin(sampleRate, maxFrames);
    }
    void AudioMix(int frames) { audio_->Mix(std::size_t(frames)); }

    app::GameApp& app() { return *app_; }
    desktop::SoftwareRenderer& renderer() { return *renderer_; }
    // How long the last frame took, in milliseconds: drawing it, putting what changed on the
    // canvas, and the whole frame (the game's step, the drawing and the canvas).
    double renderMs() const { return renderMs_; }
    double presentMs() const { return presentMs_; }
    double frameMs() const { return frameMs_; }

  private:
    WebGame() = default;

    std::unique_ptr<app::GameApp> app_;
    WebAudioOutput* audio_ = nullptr;  // owned by the app
    std::unique_ptr<desktop::SpriteSource> sprites_;
    std::unique_ptr<desktop::SoftwareRenderer> renderer_;
    std::unique_ptr<desktop::PointerRouter> pointer_;
    BrowserDevice device_;
    desktop::KeyboardTilt tilt_;  // the arrow keys and the right-button drag, as in the window
    int rollKeys_[2] = {0, 0}, pitchKeys_[2] = {0, 0};  // held: {negative, positive}
    bool sensor_ = false;  // a motion sensor has spoken: it drives the tilt from now on
    engine::Vector3 sensed_ = platform::Input::kUpright;
    bool hidden_ = false;
    double lastMs_ = -1;
    double renderMs_ = 0, presentMs_ = 0, frameMs_ = 0;
    std::vector<desktop::PixelBox> unsent_;  // drawn anew since the canvas was last sent the frame
};

}  // namespace teavora::web
