#include "platform/desktop/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/SdlLibrary.h"

namespace teavora::desktop {

namespace {

constexpr const char* kHeadlessHint = "; to play without a window use --headless (see --help)";

DesktopWindow::Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return DesktopWindow::Key::Left;
        case SDLK_RIGHT:
            return DesktopWindow::Key::Right;
        case SDLK_UP:
            return DesktopWindow::Key::Up;
        case SDLK_DOWN:
            return DesktopWindow::Key::Down;
        case SDLK_SPACE:
            return DesktopWindow::Key::Shake;
        case SDLK_r:
            return DesktopWindow::Key::Upright;
        case SDLK_h:
            return DesktopWindow::Key::Hint;
        case SDLK_ESCAPE:  // the phone's back key
            return DesktopWindow::Key::Back;
        default:
            return DesktopWindow::Key::Other;
    }
}

// Drivers SDL falls back to when there is no display at all: they run but show nothing.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The window's size on the desktop: the frame's own size, scaled down (never up) to fit the
// display's usable area with room for the window's border.
void FitToDesktop(int frameWidth, int frameHeight, int& width, int& height) {
    constexpr float kBorderRoom = 0.92f;
    width = frameWidth;
    height = frameHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const float scale = std::min({1.0f, kBorderRoom * float(usable.w) / float(frameWidth),
                                  kBorderRoom * float(usable.h) / float(frameHeight)});
    width = std::max(1, int(std::lround(float(frameWidth) * scale)));
    height = std::max(1, int(std::lround(float(frameHeight) * scale)));
}

}  // namespace

std::jthread DesktopWindow::Prepare() {
    // SDL opens an X input method for the window, and Xlib's own reads the locale's compose
    // table for it (half a megabyte of text for UTF-8, 10-30 ms of the main thread). The game
    // takes no typed text, only keys, which no compose sequence changes: an empty table does.
    // A table the player named is kept.
    setenv("XCOMPOSEFILE", "/dev/null", /*overwrite=*/0);
    return std::jthread([] {
        // The text's library brings the window's as its dependency.
        sdl::SdlLibrary::Load(sdl::SdlLibrary::Part::Text);
        sdl::SdlLibrary::Load(sdl::SdlLibrary::Part::Core);
    });
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int frameWidth,
                                                   int frameHeight, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")" + kHeadlessHint;
        return nullptr;
    }
    // Without a display SDL quietly picks a driver that shows nothing; only a run that asked
    // for one by name (SDL_VIDEODRIVER) gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (ShowsNothing(driver) && !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display available (DISPLAY and WAYLAND_DISPLAY are not set)" +
                std::string(kHeadlessHint);
        return nullptr;
    }
    int windowWidth = frameWidth, windowHeight = frameHeight;
    FitToDesktop(frameWidth, frameHeight, windowWidth, windowHeight);
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->width_ = frameWidth;
    w->height_ = frameHeight;
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                         windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Every pixel is drawn by the game: the window only copies (and, on a small desktop,
    // scales) the frame into its own framebuffer. No GL context is made for that: on software GL
    // one costs about 200 ms of start-up and tens of megabytes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Letterboxed scaling; SDL also maps mouse positions back to frame pixels.
    SDL_RenderSetLogicalSize(w->renderer_, frameWidth, frameHeight);
    // Our pixels are bytes R, G, B, A in memory.
    w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STREAMING, frameWidth, frameHeight);
    if (!w->texture_) {
        error = std::string("cannot make the frame texture: ") + SDL_GetError();
        return nullptr;
    }
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Pump(const Handlers& h) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && h.minimised) h.minimised(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && h.minimised) h.minimised(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && h.press)
                    h.press(float(e.button.x), float(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && h.release)
                    h.release(float(e.button.x), float(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (h.move) h.move(float(e.motion.x), float(e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                if (h.wheel) h.wheel(float(e.wheel.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat == 0 && h.key)
                    h.key(KeyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    return open;
}

void DesktopWindow::Present(const Image& frame) {
    if (frame.width != width_ || frame.height != height_) return;
    SDL_UpdateTexture(texture_, nullptr, frame.rgba.data(), width_ * int(sizeof(Pixel)));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace teavora::desktop
