#include "scene/art/GameArt.h"

#include <set>

#include "scene/art/BackgroundArt.h"
#include "scene/art/Canvas.h"
#include "scene/art/DrinkArt.h"
#include "scene/art/LogoArt.h"
#include "scene/art/Painter.h"
#include "scene/art/ToppingArt.h"
#include "scene/art/UiArt.h"

namespace teavora::art {

namespace {
// The largest side painted: far beyond any screen, it keeps a bad request from eating memory.
constexpr int kMaxSide = 8192;

bool Known(std::string_view name) {
    // The names never change while the game runs: look them up once.
    static const std::set<std::string, std::less<>> names = [] {
        const auto list = GameArt::Names();
        return std::set<std::string, std::less<>>(list.begin(), list.end());
    }();
    return names.find(name) != names.end();
}

bool DrawAny(std::string_view name, Painter& p) {
    return DrinkArt::Draw(name, p) || ToppingArt::Draw(name, p) || BackgroundArt::Draw(name, p) ||
           UiArt::Draw(name, p) || LogoArt::Draw(name, p);
}
}  // namespace

bool GameArt::Paint(std::string_view spriteName, int widthPx, int heightPx, ui::Bitmap& out) {
    if (widthPx <= 0 || heightPx <= 0 || widthPx > kMaxSide || heightPx > kMaxSide) return false;
    if (!Known(spriteName)) return false;
    Canvas canvas(widthPx, heightPx);
    Painter painter(canvas);
    if (!DrawAny(spriteName, painter)) return false;
    out = canvas.ToImage();
    return true;
}

const ui::Bitmap* GameArt::Find(std::string_view spriteName, int widthPx, int heightPx) {
    const auto key = std::make_tuple(std::string(spriteName), widthPx, heightPx);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
    auto image = std::make_unique<ui::Bitmap>();
    if (!Paint(spriteName, widthPx, heightPx, *image)) return nullptr;
    return cache_.emplace(key, std::move(image)).first->second.get();
}

std::vector<std::string> GameArt::Names() {
    std::vector<std::string> names;
    for (auto list : {DrinkArt::Names(), ToppingArt::Names(), BackgroundArt::Names(),
                      UiArt::Names(), LogoArt::Names()}) {
        names.insert(names.end(), list.begin(), list.end());
    }
    return names;
}

}  // namespace teavora::art
