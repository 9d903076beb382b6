#include "platform/desktop/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "platform/ads/AdStage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/services/DeviceRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteMask.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "support/WarningLog.h"

namespace teavora::desktop {
namespace {

using engine::GameObject;

// Every sprite is one flat opaque colour, so drawn pixels are exact. Cached by name and size, as
// the renderer holds a frame's pictures until it is drawn.
class FlatSprites : public SpriteSource {
  public:
    std::map<std::string, Pixel, std::less<>> colours{{"red", PackPixel(255, 0, 0, 255)},
                                                      {"green", PackPixel(0, 255, 0, 255)},
                                                      {"blue", PackPixel(0, 0, 255, 255)},
                                                      {"white", PackPixel(255, 255, 255, 255)}};
    const Image* Find(std::string_view name, int w, int h) override {
        auto it = colours.find(name);
        if (it == colours.end()) return nullptr;
        const auto key = std::make_tuple(std::string(name), w, h, it->second);
        auto& image = images_[key];
        if (image.rgba.empty())
            image = {w, h, std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h), it->second)};
        return &image;
    }

  private:
    std::map<std::tuple<std::string, int, int, Pixel>, Image> images_;
};

constexpr Pixel kRed = PackPixel(255, 0, 0, 255);
constexpr Pixel kGreen = PackPixel(0, 255, 0, 255);
constexpr Pixel kBlue = PackPixel(0, 0, 255, 255);

// A 108 x 192 screen: the 1080 x 1920 design at a tenth, 10 pixels per world unit.
class RendererTest : public ::testing::Test {
  protected:
    RendererTest() : scene_(log_), renderer_(sprites_, log_) {
        screen_.width = 108;
        screen_.height = 192;
        screen_.safeArea = {0, 0, 108, 192};
        Camera camera;
        camera.center = {0, 0};
        renderer_.SetCamera(camera);
    }

    GameObject& Canvas(int order) {
        GameObject& o = scene_.CreateObject("canvas");
        o.AddComponent<ui::RectTransform>().Fill();
        o.AddComponent<ui::Canvas>().sortingOrder = order;
        o.AddComponent<ui::CanvasScaler>();
        return o;
    }
    // An image centred at design (cx, cy) from the bottom-left, w x h design pixels.
    ui::Image& UiImage(GameObject& parent, const char* sprite, float cx, float cy, float w,
                       float h) {
        GameObject& o = scene_.CreateObject(sprite, &parent);
        auto& rt = o.AddComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = {cx, cy};
        rt.sizeDelta = {w, h};
        auto& img = o.AddComponent<ui::Image>();
        img.sprite = sprite;
        return img;
    }
    ui::SpriteRenderer& WorldSprite(const char* sprite, float x, float y, float w, float h) {
        GameObject& o = scene_.CreateObject(sprite);
        o.transform().SetLocalPosition({x, y, 0});
        auto& r = o.AddComponent<ui::SpriteRenderer>();
        r.sprite = sprite;
        r.width = w;
        r.height = h;
        return r;
    }
    // A sprite mask of w x h units on a child of `holder`, so turning the holder turns it.
    GameObject& Mask(GameObject& holder, float w, float h, engine::Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& mask = holder.AddChild("mask");
        auto& shape = mask.AddComponent<ui::SpriteRenderer>();
        shape.sprite = "green";
        shape.width = w;
        shape.height = h;
        shape.pivot = pivot;
        mask.AddComponent<ui::SpriteMask>();
        return mask;
    }
    Pixel At(int x, int y) {
        renderer_.Render(scene_, screen_);
        return renderer_.frame().At(x, y);
    }

    test::WarningLog log_;
    engine::Scene scene_;
    FlatSprites sprites_;
    SoftwareRenderer renderer_;
    ui::Screen screen_;
};

// A sprite tinted, and a plain image (its colour alone, no picture asked for), alike.
TEST_F(RendererTest, UiImageCoversExactlyItsRectInTheTint) {
    for (const char* sprite : {"white", ui::Image::kPlain}) {
        SCOPED_TRACE(sprite);
        GameObject& canvas = Canvas(0);
        // Design rect x 200..600, y 400..800 (from the bottom): pixels x 20..59, rows 112..151.
        auto& img = UiImage(canvas, sprite, 400, 600, 400, 400);
        img.color = ui::Color::Rgb(0x00ff00);
        renderer_.Render(scene_, screen_);
        const Image& f = renderer_.frame();
        ASSERT_EQ(f.width, 108);
        ASSERT_EQ(f.height, 192);
        for (auto [x, y] : {std::pair{20, 112}, {59, 151}, {40, 130}})
            EXPECT_EQ(f.At(x, y), kGreen);
        for (auto [x, y] : {std::pair{19, 130}, {60, 130}, {40, 111}, {40, 152}})
            EXPECT_NE(f.At(x, y), kGreen) << x << "," << y;
        EXPECT_TRUE(renderer_.missingSprites().empty());
        scene_.Destroy(canvas);
        scene_.Frame(0);
    }
}

// A frame showing exactly what the last one showed is not drawn again; any change of picture,
// place, colour, text, mask or size is.
TEST_F(RendererTest, NothingIsRedrawnUntilSomethingOnScreenChanges) {
    GameObject& canvas = Canvas(0);
    auto& img = UiImage(canvas, "white", 400, 600, 400, 400);
    auto& sprite = WorldSprite("red", 0, 0, 2, 2);
    renderer_.Render(scene_, screen_);
    EXPECT_TRUE(renderer_.changed());
    const std::vector<Pixel> first = renderer_.frame().rgba;
    scene_.Frame(1.0f / 60);
    renderer_.Render(scene_, screen_);
    EXPECT_FALSE(renderer_.changed());
    EXPECT_EQ(renderer_.frame().rgba, first);

    const std::vector<std::function<void()>> changes = {
        [&] { img.color = ui::Color::Rgb(0x00ff00); },
        [&] {
            sprite.transform().SetLocalPosition({1, 0, 0});
        },
        [&] { sprite.sprite = "blue"; },
        [&] { img.gameObject().SetActive(false); },
        [&] { screen_.width = 54; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        renderer_.Render(scene_, screen_);
        EXPECT_TRUE(renderer_.changed());
        const std::vector<Pixel> drawn = renderer_.frame().rgba;
        renderer_.Render(scene_, screen_);
        EXPECT_FALSE(renderer_.changed());
        EXPECT_EQ(renderer_.frame().rgba, drawn);
    }
}

// When only some drawings change, only where they were and are is drawn again, and the frame is
// exactly what a renderer drawing it whole gives: moving, recolouring, re-texting and re-masking
// translucent layers over and under each other, on a small screen drawn on the calling thread and
// a larger one whose bands go to the row workers.
TEST_F(RendererTest, APartlyChangedFrameHasEveryPixelOfAWholeNewOne) {
    GameObject& background = Canvas(-1);
    UiImage(background, "blue", 540, 960, 1080, 1920);
    GameObject& canvas = Canvas(0);
    auto& veil = UiImage(canvas, "white", 300, 1400, 500, 700);
    veil.color = ui::Color::Rgb(0xffffff, 0.4f);
    GameObject& label = scene_.CreateObject("label", &canvas);
    auto& rt = label.AddComponent<ui::RectTransform>();
    rt.sizeDelta = {900, 300};
    auto& text = label.AddComponent<ui::Text>();
    text.text = "Teavora";
    text.fontSize = 160;
    GameObject& holder = scene_.CreateObject("maskHolder");
    Mask(holder, 3, 5);
    auto& liquid = WorldSprite("red", 0, -2, 6, 6);
    liquid.maskInteraction = ui::SpriteRenderer::MaskInteraction::VisibleInsideMask;
    liquid.color = ui::Color::Rgb(0xffffff, 0.7f);
    auto& piece = WorldSprite("green", -2, 5, 1, 1);
    piece.color = ui::Color::Rgb(0xffffff, 0.5f);
    piece.maskInteraction = ui::SpriteRenderer::MaskInteraction::VisibleInsideMask;

    auto move = [](GameObject& o, float dx, float dy) {
        o.transform().SetLocalPosition(o.transform().localPosition() + engine::Vector3{dx, dy, 0});
    };
    const std::vector<std::function<void()>> changes = {
        [&] { move(piece.gameObject(), 5, -11); },
        [&] { holder.transform().SetLocalRotationZ(holder.transform().localRotationZ() + 30); },
        [&] {
            holder.transform().SetLocalRotationZ(holder.transform().localRotationZ() + 1.5f);
        },  // a slanted band of rows
        [&] { move(holder, 0.7f, 0.3f); },
        [&] { veil.color = ui::Color::Rgb(0xff8000, veil.color.a == 0.6f ? 0.5f : 0.6f); },
        [&] { text.text = text.text == "Boba" ? "Teavora" : "Boba"; },
        [&] { move(piece.gameObject(), -5, 11); },
    };
    for (const int scale : {1, 5}) {
        screen_.width = 108 * scale;
        screen_.height = 192 * scale;
        screen_.safeArea = {0, 0, float(screen_.width), float(screen_.height)};
        renderer_.Render(scene_, screen_);
        const PixelBox whole{0, 0, screen_.width, screen_.height};
        for (std::size_t i = 0; i < changes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", change " << i);
            changes[i]();
            renderer_.Render(scene_, screen_);
            EXPECT_FALSE(renderer_.redrawn().empty());
            EXPECT_NE(renderer_.redrawn(), whole);
            SoftwareRenderer fresh(sprites_, log_);
            Camera camera;
            camera.center = {0, 0};
            fresh.SetCamera(camera);
            fresh.Render(scene_, screen_);
            ASSERT_EQ(renderer_.frame().rgba, fresh.frame().rgba);
        }
    }
    // A drawing more or fewer: the whole frame.
    piece.gameObject().SetActive(false);
    renderer_.Render(scene_, screen_);
    EXPECT_EQ(renderer_.redrawn(), (PixelBox{0, 0, screen_.width, screen_.height}));
}

TEST_F(RendererTest, HiddenObjectsAndDisabledImagesAreNotDrawn) {
    GameObject& canvas = Canvas(0);
    UiImage(canvas, "red", 540, 960, 1080, 1920);
    UiImage(canvas, "green", 540, 960, 1080, 1920).gameObject().SetActive(false);
    UiImage(canvas, "blue", 540, 960, 1080, 1920).SetEnabled(false);
    GameObject& hiddenCanvas = Canvas(5);
    UiImage(hiddenCanvas, "green", 540, 960, 1080, 1920);
    hiddenCanvas.SetActive(false);
    WorldSprite("blue", 0, 0, 20, 20).gameObject().SetActive(false);
    EXPECT_EQ(At(54, 96), kRed);
}

TEST_F(RendererTest, CanvasesDrawInSortingOrderAroundTheWorld) {
    // Created in the wrong order on purpose: the order field decides.
    GameObject& top = Canvas(3);
    UiImage(top, "red", 100, 100, 200, 200);  // bottom-left corner only
    GameObject& background = Canvas(-1);
    UiImage(background, "green", 540, 960, 1080, 1920);
    WorldSprite("blue", 0, 0, 4, 4);  // 40 x 40 pixels at the centre
    renderer_.Render(scene_, screen_);
    const Image& f = renderer_.frame();
    EXPECT_EQ(f.At(54, 96), kBlue);  // world over the background
    EXPECT_EQ(f.At(5, 5), kGreen);
    EXPECT_EQ(f.At(5, 187), kRed);  // the top canvas over everything
}

TEST_F(RendererTest, WorldSpritesSortByOrderThenSceneOrder) {
    WorldSprite("red", 0, 0, 4, 4).sortingOrder = 2;
    WorldSprite("green", 0, 0, 4, 4).sortingOrder = 1;
    EXPECT_EQ(At(54, 96), kRed);
    WorldSprite("blue", 0, 0, 4, 4).sortingOrder = 2;  // same order, later in the scene: on top
    EXPECT_EQ(At(54, 96), kBlue);
}

TEST_F(RendererTest, WorldSpriteTurnsWithItsObject) {
    // 6 x 1 units lying flat, turned a quarter: it stands 60 px tall and 10 px wide.
    auto& bar = WorldSprite("red", 0, 0, 6, 1);
    bar.gameObject().transform().SetLocalRotationZ(90);
    renderer_.Render(scene_, screen_);
    const Image& f = renderer_.frame();
    EXPECT_EQ(f.At(54, 96 - 25), kRed);
    EXPECT_EQ(f.At(54, 96 + 25), kRed);
    EXPECT_NE(f.At(54 + 25, 96), kRed);
    EXPECT_NE(f.At(54 - 8, 96), kRed);
}

TEST_F(RendererTest, MaskedSpriteShowsOnlyInsideTheTurnedMask) {
    // The mask: 2 x 4 units hanging below its object (pivot at the top), turned with a parent.
    GameObject& holder = scene_.CreateObject("liquidHolder");
    GameObject& mask = Mask(holder, 2, 4, {0.5f, 1});
    auto& liquid = WorldSprite("blue", 0, 0, 10, 10);
    liquid.maskInteraction = ui::SpriteRenderer::MaskInteraction::VisibleInsideMask;
    renderer_.Render(scene_, screen_);
    {
        const Image& f = renderer_.frame();
        EXPECT_EQ(f.At(54, 96 + 20), kBlue);  // inside, below the mask's origin
        EXPECT_NE(f.At(54, 96 - 20), kBlue);  // above it: clipped
        EXPECT_NE(f.At(54 + 15, 96 + 20), kBlue);
        for (Pixel p : f.rgba) EXPECT_NE(p, kGreen);  // the mask itself is never drawn
    }
    holder.transform().SetLocalRotationZ(90);  // now it reaches to the right
    EXPECT_EQ(At(54 + 20, 96), kBlue);
    EXPECT_NE(At(54, 96 + 20), kBlue);
    // No mask at all: a masked picture shows nowhere.
    mask.SetActive(false);
    EXPECT_NE(At(54 + 20, 96), kBlue);
}

TEST_F(RendererTest, HorizontalAndRadialFillsShowTheirShare) {
    GameObject& canvas = Canvas(0);
    auto& bar = UiImage(canvas, "red", 540, 960, 1000, 200);  // x 4..103, rows 86..105
    bar.fill = ui::Image::Fill::Horizontal;
    bar.fillAmount = 0.25f;
    renderer_.Render(scene_, screen_);
    EXPECT_EQ(renderer_.frame().At(10, 96), kRed);
    EXPECT_NE(renderer_.frame().At(40, 96), kRed);
    bar.gameObject().SetActive(false);
    auto& dial = UiImage(canvas, "red", 540, 960, 800, 800);  // clockwise from the top
    dial.fill = ui::Image::Fill::Radial;
    dial.fillAmount = 0.25f;
    renderer_.Render(scene_, screen_);
    EXPECT_EQ(renderer_.frame().At(54 + 20, 96 - 20), kRed);  // top-right quarter
    EXPECT_NE(renderer_.frame().At(54 - 20, 96 - 20), kRed);
    EXPECT_NE(renderer_.frame().At(54 + 20, 96 + 20), kRed);
}

TEST_F(RendererTest, UnknownSpriteDrawsNothingAndIsLoggedOnce) {
    WorldSprite("nosuch", 0, 0, 4, 4);
    const Pixel empty = At(54, 96);
    EXPECT_EQ(At(54, 96), empty);
    EXPECT_EQ(renderer_.missingSprites().count("nosuch"), 1u);
    EXPECT_EQ(log_.warnings.size(), 1u);

    SoftwareRenderer debug(sprites_, log_, {.placeholders = true});
    debug.SetCamera(Camera{100, {0, 0}});
    debug.Render(scene_, screen_);
    EXPECT_NE(debug.frame().At(54, 96), empty);
}

TEST_F(RendererTest, ClicksGoToTheTopmostButtonUnlessSomethingCoversIt) {
    GameObject& canvas = Canvas(0);
    auto& under = UiImage(canvas, "red", 540, 960, 400, 400);
    auto& button = under.gameObject().AddComponent<ui::Button>();
    GameObject& label = scene_.CreateObject("label", &under.gameObject());
    label.AddComponent<ui::RectTransform>().Fill();
    label.AddComponent<ui::Image>().sprite = "white";  // a picture on the button: still the button
    EXPECT_EQ(renderer_.ButtonAt(scene_, screen_, 54, 96), &button);
    EXPECT_EQ(renderer_.ButtonAt(scene_, screen_, 5, 5), nullptr);
    button.interactable = false;
    EXPECT_EQ(renderer_.ButtonAt(scene_, screen_, 54, 96), nullptr);
    button.interactable = true;
    // A panel on a later canvas takes the click.
    GameObject& dialog = Canvas(2);
    UiImage(dialog, "blue", 540, 960, 1080, 1920);
    EXPECT_EQ(renderer_.ButtonAt(scene_, screen_, 54, 96), nullptr);
    dialog.SetActive(false);
    EXPECT_EQ(renderer_.ButtonAt(scene_, screen_, 54, 96), &button);
}

TEST_F(RendererTest, TextIsDrawnInItsColourInsideItsRect) {
    screen_ = {540, 960, {0, 0, 540, 960}};
    GameObject& canvas = Canvas(0);
    GameObject& o = scene_.CreateObject("label", &canvas);
    auto& rt = o.AddComponent<ui::RectTransform>();
    rt.sizeDelta = {800, 200};  // centred: x 70..469, rows 430..529 at half scale
    auto& text = o.AddComponent<ui::Text>();
    text.text = "Teavora";
    text.fontSize = 120;
    text.color = ui::Color::Rgb(0xff0000);
    renderer_.Render(scene_, screen_);
    int inside = 0, outside = 0;
    const Image& f = renderer_.frame();
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            if (f.At(x, y) != kRed) continue;
            (x >= 70 && x < 470 && y >= 430 && y < 530 ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST(TextPainter, ScriptDecidesTheFont) {
    using S = TextPainter::Script;
    const std::pair<const char*, S> cases[] = {
        {"Bubble tea 123", S::Latin},
        {"बबल टी", S::Devanagari},
        {"বাবল চা", S::Bengali},
        {"شاي الفقاعات", S::Arabic},
        {"버블티", S::Hangul},
        {"Level 3: 버블", S::Hangul},
        {"\xff\xfe broken bytes", S::Latin},
    };
    for (auto [text, script] : cases) EXPECT_EQ(TextPainter::ScriptOf(text), script) << text;
}

TEST(TextPainter, LongTextShrinksToFitItsBox) {
    TextPainter painter;
    ASSERT_TRUE(painter.ready());
    const Image* big = painter.Render("A fairly long label that must wrap", 60, false,
                                      TextPainter::Align::Center, 300, 120);
    ASSERT_NE(big, nullptr);
    EXPECT_LE(big->width, 300);
    EXPECT_LE(big->height, 120);
    for (const char* text : {"버블티", "شاي الفقاعات", "बबल टी"}) {
        const Image* img = painter.Render(text, 40, true, TextPainter::Align::Center, 400, 80);
        ASSERT_NE(img, nullptr) << text;
        EXPECT_GT(img->width, 10) << text;
    }
}

TEST_F(RendererTest, TestAdShowsItsCloseCrossAndABandAlongItsCardsTop) {
    screen_.width = 1080;
    screen_.height = 1920;
    screen_.safeArea = {0, 0, 1080, 1920};
    platform::DeviceRecord record;
    ads::AdStage stage(scene_, record);
    stage.Present({"Admob", "interstitial", "unit"}, {[] {}, {}, [] {}});
    renderer_.SetAdStage(&stage);
    renderer_.Render(scene_, screen_);
    // The close button: 120 px, 30 px in from the top-right corner. The cross runs through its
    // middle along both diagonals; between its arms the button is white.
    constexpr int kCentreX = 1080 - 30 - 60, kCentreY = 30 + 60;
    auto dark = [&](int x, int y) { return PixelR(At(x, y)) < 100; };
    EXPECT_TRUE(dark(kCentreX, kCentreY));
    EXPECT_TRUE(dark(kCentreX + 15, kCentreY + 15));
    EXPECT_TRUE(dark(kCentreX - 15, kCentreY + 15));
    EXPECT_FALSE(dark(kCentreX + 22, kCentreY));
    EXPECT_FALSE(dark(kCentreX, kCentreY - 22));
    // The card (840 x 1040, centred) has a 40 px band of solid blue along its top, rounded with
    // the card's corners: outside the corner the veil shows.
    constexpr int kCardX = 540 - 420, kCardY = 960 - 520;
    const Pixel band = At(540, kCardY + 20);
    constexpr int kBlendRounding = 2;
    EXPECT_NEAR(PixelR(band), 0x1a, kBlendRounding);
    EXPECT_NEAR(PixelG(band), 0x73, kBlendRounding);
    EXPECT_NEAR(PixelB(band), 0xe8, kBlendRounding);
    EXPECT_TRUE(dark(kCardX + 2, kCardY + 2)) << "the band's corner follows the card's";
    EXPECT_EQ(PixelR(At(540, kCardY + 60)), 0xff) << "white below the band";
    renderer_.SetAdStage(nullptr);
}

}  // namespace
}  // namespace teavora::desktop
