#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameModes.h"
#include "app/GameView.h"
#include "app/HeadlessGame.h"
#include "platform/ads/AdStage.h"
#include "platform/desktop/headless/ScenarioRunner.h"
#include "platform/desktop/headless/ScriptParser.h"
#include "platform/engine/Calendar.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using teavora::desktop::Quad;
using teavora::desktop::SoftwareRenderer;
using teavora::engine::GameObject;

// A little rounding at the edges is not a control off screen or over another.
constexpr float kSlackPx = 1.0f;
constexpr float kAspectTolerance = 0.01f;
constexpr const char* kVeilSprite = "dim";  // a dialog's veil

struct Box {
    float left, top, right, bottom;  // pixels, y down
    static Box Of(const Quad& q) {
        const teavora::engine::Vector2 corners[] = {q.At(0, 0), q.At(1, 0), q.At(0, 1), q.At(1, 1)};
        Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const auto& c : corners) {
            b.left = std::min(b.left, c.x);
            b.right = std::max(b.right, c.x);
            b.top = std::min(b.top, c.y);
            b.bottom = std::max(b.bottom, c.y);
        }
        return b;
    }
    bool Inside(const Box& outer) const {
        return left >= outer.left - kSlackPx && right <= outer.right + kSlackPx &&
               top >= outer.top - kSlackPx && bottom <= outer.bottom + kSlackPx;
    }
    bool Overlaps(const Box& o) const {
        return std::min(right, o.right) - std::max(left, o.left) > kSlackPx &&
               std::min(bottom, o.bottom) - std::max(top, o.top) > kSlackPx;
    }
    bool Covers(const Box& o) const { return o.Inside(*this); }
};

struct Shape {
    const char* name;
    int width, height;
    teavora::ui::RectTransform::Rect safeArea;  // origin bottom left
};

void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name;
}

std::string PrintShape(const ::testing::TestParamInfo<Shape>& info) {
    return info.param.name;
}

// A control the player sees or touches: a button, a label with text, or a list. Full-screen
// touch areas are not controls, and what a list holds shows only through the list.
struct Control {
    const GameObject* object;
    Box box;
    const GameObject* layer;  // the veil of the dialog it sits on, or null for the screen
};

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

// The scroll view a scrolled element lies in, or null.
const GameObject* ListOf(const GameObject* o) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (p->GetComponent<teavora::ui::ScrollRect>()) return p;
    return nullptr;
}

std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class ScreenLayout : public ::testing::TestWithParam<Shape> {
  protected:
    // Plays the screen's scenario on this shape and checks every control of what it shows.
    void Check(const std::string& screenName) {
        SCOPED_TRACE(screenName);
        const Shape& shape = GetParam();
        teavora::test::TempDir dir;
        teavora::app::GameConfig config;
        config.dataDir = dir.path();
        config.seed = 1;
        config.clock = teavora::engine::Calendar::ParseLocal("2026-12-22T10:00:00");
        config.screen.width = shape.width;
        config.screen.height = shape.height;
        config.screen.safeArea = shape.safeArea;
        std::string error;
        auto app = teavora::app::GameApp::Create(config, error);
        ASSERT_TRUE(app) << error;
        teavora::app::HeadlessGame game(*app);
        teavora::app::GameModes modes;
        const auto file = teavora::test::Scenario("screens/" + screenName + ".scenario");
        auto script = teavora::headless::ScriptParser(modes).ParseFile(file, error);
        ASSERT_TRUE(script) << error;
        const auto result = teavora::headless::ScenarioRunner(game, {}).Run(*script);
        ASSERT_EQ(result.exitCode, 0) << result.failure;

        teavora::app::GameView view(*app);
        const auto placed = view.renderer().Layout(app->scene(), app->screen());
        const float w = float(shape.width), h = float(shape.height);
        const Box screen{0, 0, w, h};
        const auto& s = shape.safeArea;
        const Box safe{s.x, h - (s.y + s.height), s.x + s.width, h - s.y};
        // Past the loading screen every screen may have a banner at the bottom: screens show
        // placements as they appear and none hides one, so even a screen that asked for none
        // can find the last screen's banner there.
        const bool bannerScreen = !app->context().Named("loadingCanvas")->activeInHierarchy();
        const auto band = teavora::ads::AdStage::BannerBand(app->screen());
        const Box banner{band.x, band.y, band.x + band.width, band.y + band.height};
        std::vector<Control> controls;
        std::vector<Control> listed;  // controls inside a list; `layer` holds the list
        std::vector<const GameObject*> veils;
        for (const auto& p : placed) {
            const Box box = Box::Of(p.quad);
            const auto* image = p.object->GetComponent<teavora::ui::Image>();
            const auto* button = p.object->GetComponent<teavora::ui::Button>();
            const bool blocksScreen = image && image->raycastTarget && box.Covers(screen);
            if (image && image->sprite == kVeilSprite) {
                EXPECT_TRUE(box.Covers(screen))
                    << PathOf(p.object) << " does not dim the whole screen";
                // A dialog's veil takes the touches; a passing fade between screens does not.
                if (image->raycastTarget) veils.push_back(p.object);
            }
            const auto* rt = p.object->GetComponent<teavora::ui::RectTransform>();
            if (p.object->name() == "background" || p.object->name() == "bgGamePlay") {
                EXPECT_TRUE(box.Covers(screen)) << PathOf(p.object) << " leaves the screen bare";
                ASSERT_TRUE(rt);
                const float aspect = (box.right - box.left) / (box.bottom - box.top);
                EXPECT_NEAR(aspect, rt->aspectRatio, kAspectTolerance)
                    << PathOf(p.object) << " is stretched";
            }
            if (blocksScreen) continue;
            const auto* text = p.object->GetComponent<teavora::ui::Text>();
            const bool isControl = button || p.object->GetComponent<teavora::ui::ScrollRect>() ||
                                   (text && !text->text.empty());
            if (!isControl) continue;
            if (p.scrolled) {
                listed.push_back({p.object, box, ListOf(p.object)});
            } else {
                controls.push_back({p.object, box, nullptr});
            }
        }
        for (auto& c : controls) {
            for (const GameObject* v : veils)
                if (IsAncestor(v, c.object)) c.layer = v;
            // Covered by a dialog's veil drawn later: only the dialog's own controls count.
        }
        const GameObject* top = veils.empty() ? nullptr : veils.back();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& a = controls[i];
            if (a.layer != top) continue;
            EXPECT_TRUE(a.box.Inside(safe))
                << PathOf(a.object) << " leaves the safe area: " << a.box.left << "," << a.box.top
                << " to " << a.box.right << "," << a.box.bottom;
            if (bannerScreen) {
                EXPECT_FALSE(a.box.Overlaps(banner))
                    << PathOf(a.object) << " lies under the banner band from y " << banner.top
                    << ": " << a.box.left << "," << a.box.top << " to " << a.box.right << ","
                    << a.box.bottom;
            }
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Control& b = controls[j];
                if (b.layer != top || IsAncestor(a.object, b.object) ||
                    IsAncestor(b.object, a.object))
                    continue;
                EXPECT_FALSE(a.box.Overlaps(b.box))
                    << PathOf(a.object) << " overlaps " << PathOf(b.object);
            }
        }
        // What a list holds scrolls through it, so only the list's sides bound it (when the
        // list draws a frame); its entries keep apart from each other like the screen's controls.
        auto underTopDialog = [&](const GameObject* o) {
            const GameObject* layer = nullptr;
            for (const GameObject* v : veils)
                if (IsAncestor(v, o)) layer = v;
            return layer == top;
        };
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const Control& a = listed[i];
            if (!underTopDialog(a.object)) continue;
            for (const Control& list : controls)
                if (list.object == a.layer) {
                    EXPECT_TRUE(a.box.left >= list.box.left - kSlackPx &&
                                a.box.right <= list.box.right + kSlackPx)
                        << PathOf(a.object) << " sticks out of its list's sides";
                }
            for (std::size_t j = i + 1; j < listed.size(); ++j) {
                const Control& b = listed[j];
                if (b.layer != a.layer || IsAncestor(a.object, b.object) ||
                    IsAncestor(b.object, a.object))
                    continue;
                EXPECT_FALSE(a.box.Overlaps(b.box))
                    << PathOf(a.object) << " overlaps " << PathOf(b.object);
            }
        }
    }
};

TEST_P(ScreenLayout,
       EveryScreenKeepsItsControlsInTheSafeAreaApartFromEachOtherAndClearOfTheBanner) {
    std::vector<std::string> screens;
    for (const auto& f : std::filesystem::directory_iterator(teavora::test::Scenario("screens")))
        if (f.path().extension() == ".scenario") screens.push_back(f.path().stem().string());
    std::sort(screens.begin(), screens.end());
    ASSERT_FALSE(screens.empty());
    for (const auto& name : screens) Check(name);
}

INSTANTIATE_TEST_SUITE_P(
    SevenShapes, ScreenLayout,
    ::testing::Values(Shape{"phone540x960", 540, 960, {0, 0, 540, 960}},
                      Shape{"phone720x1280", 720, 1280, {0, 0, 720, 1280}},
                      Shape{"design1080x1920", 1080, 1920, {0, 0, 1080, 1920}},
                      Shape{"notch1080x2400", 1080, 2400, {0, 0, 1080, 2320}},
                      Shape{"tall1440x3200", 1440, 3200, {0, 0, 1440, 3200}},
                      Shape{"tablet1536x2048", 1536, 2048, {0, 0, 1536, 2048}},
                      Shape{"landscape1920x1080", 1920, 1080, {0, 0, 1920, 1080}}),
    PrintShape);

}  // namespace
