#include "platform/desktop/DesktopWindow.h"

#include <SDL2/SDL.h>

namespace teavora::desktop {

namespace {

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
        default:
            return DesktopWindow::Key::Other;
    }
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int frameWidth,
                                                   int frameHeight, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->width_ = frameWidth;
    w->height_ = frameHeight;
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frameWidth,
                         frameHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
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
