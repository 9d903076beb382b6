// The window's events as the game gets them: mouse and window events, pushed as the desktop
// would send them, reach the handlers in frame pixels, though the dummy display (1024x768) shows
// the frame scaled down to fit.
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using teavora::desktop::DesktopWindow;

constexpr int kFrameWidth = 1080, kFrameHeight = 1920;

// SDL's dummy video driver for the test's window, unset again however the test ends.
struct DummyVideo {
    DummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    ~DummyVideo() { unsetenv("SDL_VIDEODRIVER"); }
};

// The one SDL window of the process.
SDL_Window* OnlyWindow() {
    constexpr Uint32 kIdsTried = 1000;
    for (Uint32 id = 1; id < kIdsTried; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

TEST(DesktopWindow, MouseAndWindowEventsReachTheHandlersInFramePixels) {
    DummyVideo video;
    std::string error;
    auto window = DesktopWindow::Open("events", kFrameWidth, kFrameHeight, error);
    ASSERT_TRUE(window) << error;
    SDL_Window* sdl = OnlyWindow();
    ASSERT_TRUE(sdl);
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    ASSERT_LT(height, kFrameHeight) << "scaled down to fit the display";
    const float scale =
        std::min(float(width) / float(kFrameWidth), float(height) / float(kFrameHeight));
    const float left = (float(width) - float(kFrameWidth) * scale) / 2;
    const float top = (float(height) - float(kFrameHeight) * scale) / 2;

    // A point of the frame where the window shows it.
    auto push = [&](Uint32 type, Uint8 button, float frameX, float frameY) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(sdl);
        e.button.button = button;
        e.button.x = int(left + frameX * scale);
        e.button.y = int(top + frameY * scale);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    auto pushWindow = [&](SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(sdl);
        e.window.event = event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window sent

    struct Seen {
        std::string what;
        float x = 0, y = 0;
    };
    std::vector<Seen> seen;
    DesktopWindow::Handlers handlers;
    handlers.press = [&](float x, float y) { seen.push_back({"press", x, y}); };
    handlers.release = [&](float x, float y) { seen.push_back({"release", x, y}); };
    handlers.minimised = [&](bool now) { seen.push_back({now ? "minimised" : "restored"}); };

    // A banner's click at the bottom of the frame, a right click (not the finger), minimise
    // and restore.
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 540, 1850);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 540, 1850);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(window->Pump(handlers));

    ASSERT_EQ(seen.size(), 4u);
    const float tolerance = 1 / scale + 1;  // a window pixel, in frame pixels
    for (int i : {0, 1}) {
        EXPECT_EQ(seen[i].what, i == 0 ? "press" : "release");
        EXPECT_NEAR(seen[i].x, 540, tolerance);
        EXPECT_NEAR(seen[i].y, 1850, tolerance);
    }
    EXPECT_EQ(seen[2].what, "minimised");
    EXPECT_EQ(seen[3].what, "restored");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->Pump(handlers)) << "closing the window ends the run";
}

}  // namespace
