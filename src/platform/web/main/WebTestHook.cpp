// The test page's hook (linked only into build/web/test): the browser tests read the game's
// state dump and find where a control is on the screen, then drive the page with real touch
// and motion events.
#include <emscripten.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/main/WebGame.h"

teavora::web::WebGame* TeavoraWebGame();

namespace {

constexpr float kScanStepPixels = 12;  // the grid the control search samples
constexpr const char* kAdClose = "adClose";
constexpr const char* kBannerCollapse = "banner.collapse";

// The text handed to the page; valid until the next call.
const char* Hand(std::string text) {
    static std::string handed;
    handed = std::move(text);
    return handed.c_str();
}

}  // namespace

extern "C" {

// The state dump as JSON text ("null" before the game runs).
EMSCRIPTEN_KEEPALIVE const char* teavora_test_dump() {
    auto* game = TeavoraWebGame();
    return Hand(game ? game->app().Dump().dump() : "null");
}

// Where a tap reaches the control `name` (the names scenario scripts tap, or "adClose" for the
// test ad's close corner), in screen pixels: {"x", "y"}, or null when it is missing or covered
// everywhere.
EMSCRIPTEN_KEEPALIVE const char* teavora_test_control(const char* name) {
    auto* game = TeavoraWebGame();
    if (!game) return Hand("null");
    auto& app = game->app();
    auto& renderer = game->renderer();
    const auto& screen = app.screen();
    using AdControl = teavora::desktop::SoftwareRenderer::AdControl;
    // The full-screen test ad's close corner goes by its own name.
    const bool adClose = std::string_view(name) == kAdClose;
    // An expanded banner's collapse control, which lies over the game like the banner itself.
    const bool bannerCollapse = std::string_view(name) == kBannerCollapse;
    teavora::ui::Button* button =
        adClose || bannerCollapse ? nullptr : app.context().controls.Find(name);
    if (!adClose && !bannerCollapse && !button) return Hand("null");
    const auto& stage = app.adStage();
    std::vector<teavora::engine::Vector2> hits;
    for (float y = kScanStepPixels / 2; y < float(screen.height); y += kScanStepPixels) {
        for (float x = kScanStepPixels / 2; x < float(screen.width); x += kScanStepPixels) {
            // A banner takes the taps on it, so a control under one is not reached there.
            const auto onBanner = stage.BannerAt(screen, x, y);
            const bool hit = adClose ? renderer.AdControlAt(screen, x, y) == AdControl::Close
                             : bannerCollapse ? onBanner && onBanner->collapse
                                              : !onBanner && renderer.ButtonAt(app.scene(), screen,
                                                                               x, y) == button;
            if (hit) hits.push_back({x, y});
        }
    }
    if (hits.empty()) return Hand("null");
    teavora::engine::Vector2 centre;
    for (const auto& h : hits) centre = centre + h;
    centre = centre * (1.0f / float(hits.size()));
    // The sampled point nearest the middle of the hits: always on the control.
    teavora::engine::Vector2 best = hits.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& h : hits) {
        const float d = std::hypot(h.x - centre.x, h.y - centre.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = h;
        }
    }
    return Hand("{\"x\":" + std::to_string(best.x) + ",\"y\":" + std::to_string(best.y) + "}");
}

// Where the shown UI object `path` ("parent/name": an object called name under one called
// parent) is drawn, in screen pixels: {"x0", "y0", "x1", "y1"}, or null. So a test can compare
// one panel of two screenshots, leaving out an ad that comes and goes beside it.
EMSCRIPTEN_KEEPALIVE const char* teavora_test_box(const char* path) {
    auto* game = TeavoraWebGame();
    if (!game) return Hand("null");
    const std::string_view wanted(path);
    const std::size_t slash = wanted.find('/');
    if (slash == std::string_view::npos) return Hand("null");
    const std::string_view parent = wanted.substr(0, slash), name = wanted.substr(slash + 1);
    auto under = [parent](const teavora::engine::GameObject* object) {
        for (auto* up = object->parent(); up; up = up->parent())
            if (up->name() == parent) return true;
        return false;
    };
    for (const auto& placed : game->renderer().Layout(game->app().scene(), game->app().screen())) {
        if (!placed.object || placed.object->name() != name || !under(placed.object)) continue;
        const auto box = teavora::desktop::PixelBox::Around(placed.quad);
        return Hand("{\"x0\":" + std::to_string(box.x0) + ",\"y0\":" + std::to_string(box.y0) +
                    ",\"x1\":" + std::to_string(box.x1) + ",\"y1\":" + std::to_string(box.y1) +
                    "}");
    }
    return Hand("null");
}

// How long the last frame took, in milliseconds: `part` 0 drawing it, 1 putting it on the
// canvas, 2 the whole frame.
EMSCRIPTEN_KEEPALIVE double teavora_test_frame_ms(int part) {
    auto* game = TeavoraWebGame();
    if (!game) return 0;
    return part == 0 ? game->renderMs() : part == 1 ? game->presentMs() : game->frameMs();
}

}  // extern "C"
