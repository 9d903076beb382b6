#include <gtest/gtest.h>

#include "Scripts/UI/BackgroundFit.h"
#include "Scripts/UI/ObjScaler.h"
#include "Scripts/UI/SafeArea.h"
#include "Scripts/UI/ScalerUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace {

using teavora::engine::Vector2;
using teavora::ui::Screen;

constexpr float kTolerance = 1e-5f;

// One screen, a world object, a canvas and a full-screen rectangle carrying the three
// behaviours, each computed once when the scene loads.
struct Fitted {
    explicit Fitted(const Screen& s, teavora::engine::Vector3 startScale = {1, 1, 1})
        : screen(s), scene(log) {
        scene.Provide<Screen>(screen);
        auto& world = scene.CreateObject("World");
        world.transform().SetLocalScale(startScale);
        obj = &world.AddComponent<ObjScaler>();
        auto& canvas = scene.CreateObject("canvas");
        canvasScaler = &canvas.AddComponent<teavora::ui::CanvasScaler>();
        ui = &canvas.AddComponent<ScalerUI>();
        ui->scaler = canvasScaler;
        auto& panel = scene.CreateObject("safe", &canvas);
        rect = &panel.AddComponent<teavora::ui::RectTransform>();
        rect->Fill();
        safe = &panel.AddComponent<SafeArea>();
        scene.Load();
    }

    Screen screen;
    teavora::engine::NullLogger log;
    teavora::engine::Scene scene;
    ObjScaler* obj = nullptr;
    ScalerUI* ui = nullptr;
    teavora::ui::CanvasScaler* canvasScaler = nullptr;
    teavora::ui::RectTransform* rect = nullptr;
    SafeArea* safe = nullptr;
};

Screen Whole(int w, int h) {
    return {w, h, {0, 0, float(w), float(h)}};
}

struct Case {
    const char* name;
    Screen screen;
    float ratio;  // ObjScaler
    float match;  // ScalerUI
    Vector2 minAnchor, maxAnchor;
};

TEST(ScreenFitting, RatiosMatchesAndAnchorsForEachScreen) {
    const Case cases[] = {
        {"design", Whole(1080, 1920), 1.0f, 0, {0, 0}, {1, 1}},
        {"smaller 9:16", Whole(720, 1280), 1.0f, 0, {0, 0}, {1, 1}},
        {"tall phone", Whole(1080, 2400), 0.8f, 0, {0, 0}, {1, 1}},
        {"tall phone, 80 px notch band at the top",
         {1080, 2400, {0, 0, 1080, 2320}},
         0.8f,
         0,
         {0, 0},
         {1, 29.0f / 30.0f}},
        {"big tall phone", Whole(1440, 3200), 0.8f, 0, {0, 0}, {1, 1}},
        {"tablet", Whole(1536, 2048), 4.0f / 3.0f, 1, {0, 0}, {1, 1}},
        {"landscape, bars at both sides",
         {1920, 1080, {96, 0, 1728, 1080}},
         (1920.0f / 1080) / (1080.0f / 1920),
         1,
         {0.05f, 0},
         {0.95f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fitted f(c.screen);
        EXPECT_NEAR(f.obj->ratio, c.ratio, kTolerance);
        EXPECT_EQ(f.ui->ratio, c.match);
        EXPECT_EQ(f.canvasScaler->matchWidthOrHeight, c.match);
        EXPECT_NEAR(f.rect->anchorMin.x, c.minAnchor.x, kTolerance);
        EXPECT_NEAR(f.rect->anchorMin.y, c.minAnchor.y, kTolerance);
        EXPECT_NEAR(f.rect->anchorMax.x, c.maxAnchor.x, kTolerance);
        EXPECT_NEAR(f.rect->anchorMax.y, c.maxAnchor.y, kTolerance);
        EXPECT_EQ(ObjScaler::scaler, f.obj);
    }
}

TEST(ScreenFitting, TheWorldObjectTakesItsDesignScaleTimesTheRatioWhateverItHadBefore) {
    Fitted f(Whole(1080, 2400), {3, 0.5f, 2});
    const auto s = f.obj->transform().localScale();
    EXPECT_NEAR(s.x, 0.8f, kTolerance);
    EXPECT_NEAR(s.y, 0.8f, kTolerance);
    EXPECT_NEAR(s.z, 0.8f, kTolerance);
}

// Computed when created; frames alone never fit again, only the scene's screen change does (a
// phone turned, a page resized), and then as a fresh start on that screen would.
TEST(ScreenFitting, ComputedWhenCreatedAndAgainOnlyWhenTheScreenChanges) {
    Fitted f(Whole(1080, 2400));
    f.screen = {1536, 2048, {0, 0, 1536, 1920}};
    f.scene.Frame(1.0f / 60);
    EXPECT_NEAR(f.obj->ratio, 0.8f, kTolerance);
    EXPECT_EQ(f.ui->ratio, 0);

    f.scene.ScreenChanged();
    EXPECT_NEAR(f.obj->ratio, 4.0f / 3.0f, kTolerance);
    EXPECT_NEAR(f.obj->transform().localScale().x, 4.0f / 3.0f, kTolerance);
    EXPECT_EQ(f.ui->ratio, 1);
    EXPECT_EQ(f.canvasScaler->matchWidthOrHeight, 1);
    EXPECT_NEAR(f.rect->anchorMax.y, 1920.0f / 2048.0f, kTolerance);
    EXPECT_EQ(ObjScaler::scaler, f.obj);
}

// A full-screen background covers its canvas at the art's 9:16, widened to the screen's aspect
// on wider screens (the art then extends itself sideways): on a landscape screen it is exactly
// the screen, not a band cut out of a far taller picture; a taller phone still sees its middle.
TEST(ScreenFitting, BackgroundsFillWideScreensExactlyAndCropOnlyTallerOnes) {
    struct Shape {
        Screen screen;
        float width, height;  // the background's rectangle, centred on the screen
    } shapes[] = {{Whole(1080, 1920), 1080, 1920},
                  {Whole(1080, 2400), 1350, 2400},
                  {Whole(1536, 2048), 1536, 2048},
                  {Whole(1920, 1080), 1920, 1080}};
    for (auto& s : shapes) {
        SCOPED_TRACE(std::to_string(s.screen.width) + "x" + std::to_string(s.screen.height));
        teavora::engine::NullLogger log;
        teavora::engine::Scene scene(log);
        scene.Provide<Screen>(s.screen);
        auto& background = scene.CreateObject("background");
        auto& rect = background.AddComponent<teavora::ui::RectTransform>();
        rect.aspectMode = teavora::ui::RectTransform::AspectMode::EnvelopeParent;
        rect.aspectRatio = 1080.0f / 1920.0f;
        background.AddComponent<BackgroundFit>().rect = &rect;
        scene.Load();
        const float w = float(s.screen.width), h = float(s.screen.height);
        const auto box = rect.Resolve({0, 0, w, h});
        EXPECT_NEAR(box.width, s.width, 0.5f);
        EXPECT_NEAR(box.height, s.height, 0.5f);
        EXPECT_NEAR(box.x + box.width / 2, w / 2, 0.5f);
        EXPECT_NEAR(box.y + box.height / 2, h / 2, 0.5f);
    }
}

}  // namespace
