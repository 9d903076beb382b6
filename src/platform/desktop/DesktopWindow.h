#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/desktop/SpriteSource.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace teavora::desktop {

// The game's SDL2 window: a resizable portrait window that shows frames of a fixed size scaled
// to fit (letterboxed), and hands its events to the caller in frame coordinates. Main thread
// only; one window at a time.
class DesktopWindow {
  public:
    enum class Key { Left, Right, Up, Down, Shake, Upright, Hint, Back, Other };
    // Each runs inside Pump, on the main thread. Positions are frame pixels, y down, and may lie
    // outside the frame (in the letterbox bars).
    struct Handlers {
        std::function<void(float x, float y)> press;
        std::function<void(float x, float y)> release;
        std::function<void(float x, float y)> move;
        std::function<void(float notches)> wheel;  // the mouse wheel: positive scrolls up
        std::function<void(Key key, bool down)> key;
        std::function<void(bool minimised)> minimised;  // minimise / restore
    };

    // Opens the window for frames of frameWidth x frameHeight pixels, at that size on the
    // desktop or scaled down to fit it (the frames keep their size). nullptr when there is no
    // display (SDL's video cannot start, or only a driver that shows nothing, unless
    // SDL_VIDEODRIVER asked for that one) or no window can be made; says why.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title, int frameWidth,
                                               int frameHeight, std::string& error);
    // Readies the start of SDL's video for Open, before anything else is done on the main
    // thread and before any other thread starts (it may set the process's environment). The
    // returned thread loads SDL's libraries for the window and its text meanwhile, without
    // calling SDL (the loader maps and binds some sixty libraries, 6-15 ms); join it before Open.
    static std::jthread Prepare();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Delivers the pending events; false once the window was closed (or the app asked to quit).
    bool Pump(const Handlers& handlers);
    // Shows a frame (frameWidth x frameHeight; other sizes are ignored).
    void Present(const Image& frame);

  private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace teavora::desktop
