/*
 * Checks the game's drawn pictures, and the shapes and painter on their own. The names to draw
 * come from three places: catalog.json, a fixed list of interface names, and the sprites and
 * skeletons found in a built scene. Pictures are asked for either through a GameArt object's Find,
 * which keeps what it painted and hands out pointers to it, or through the static Paint, which
 * fills an image the caller owns. The shape and painter tests compare computed distances and
 * covered areas with values worked out independently. The last test checks little: it writes
 * sheets of pictures for a person to look at, and only when asked to.
 */
#include "scene/art/GameArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "scene/art/Canvas.h"
#include "scene/art/Painter.h"
#include "scene/art/PngSheet.h"
#include "scene/art/Shape.h"
#include "support/GameFixture.h"

namespace teavora::test {
namespace {

using art::GameArt;

// The interface names the scene's builders and behaviours ask for.
const std::vector<std::string> kInterfaceNames = {"cup",
                                                  "straw",
                                                  "liquid_mask",
                                                  "hint_hand",
                                                  "btn_back",
                                                  "btn_close",
                                                  "btn_next",
                                                  "btn_prev",
                                                  "btn_primary",
                                                  "btn_secondary",
                                                  "btn_chosen",
                                                  "btn_settings",
                                                  "btn_toppings",
                                                  "btn_backgrounds",
                                                  "btn_watch_ad",
                                                  "btn_delete",
                                                  "dialog",
                                                  "dim",
                                                  "list_panel",
                                                  "item_frame",
                                                  "lock_overlay",
                                                  "selection_marker",
                                                  "saved_frame",
                                                  "menu_background",
                                                  "logo",
                                                  "icon_music_on",
                                                  "icon_music_off",
                                                  "icon_vibration_on",
                                                  "icon_vibration_off",
                                                  "toast_box"};

// Reads the file with the JSON library alone, so the list does not depend on the scene's own
// catalog code.
std::vector<std::string> CatalogNames() {
    std::ifstream in(std::string(TEAVORA_ASSETS_DIR) + "/catalog.json");
    // Parsing throws on a missing or broken file, and at() on a missing field, so a bad catalog
    // fails the test rather than quietly shortening the list.
    const auto catalog = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& d : catalog.at("drinks")) {
        // One drink names four pictures. Names that several entries share stay in the list more
        // than once, which only repeats a check.
        for (const char* key : {"image", "tag", "bobaSprite", "botDataAsset"})
            names.push_back(d.at(key));
    }
    for (const auto& t : catalog.at("toppings")) names.push_back(t.at("sprite"));
    for (const auto& b : catalog.at("backgrounds")) names.push_back(b.at("sprite"));
    return names;
}

struct Stats {
    // Counts pixels with the full alpha of 255.
    int opaque = 0;
    bool premultiplied = true;  // no channel above its alpha
};

// Goes over every pixel once and gathers both findings, so that the caller can report them with
// the picture's name.
Stats Inspect(const desktop::Image& img) {
    Stats s;
    for (auto p : img.rgba) {
        const auto a = desktop::PixelA(p);
        if (a == 255) ++s.opaque;
        // Premultiplied colour is already scaled by its alpha and so cannot exceed it: white at
        // half cover is 128 in all four channels, while 255 in a colour channel with alpha 128
        // breaks the rule.
        if (desktop::PixelR(p) > a || desktop::PixelG(p) > a || desktop::PixelB(p) > a) {
            s.premultiplied = false;
        }
    }
    return s;
}

TEST(GameArtTest, EveryCatalogAndInterfaceNamePaintsAtTheAskedSize) {
    auto names = CatalogNames();
    names.insert(names.end(), kInterfaceNames.begin(), kInterfaceNames.end());
    // One object serves all names and sizes, so its cache fills up with every picture painted
    // here.
    GameArt art;
    // A square, a tall and a wide request: every drawing must fill any box it is given.
    for (const auto& [w, h] : {std::pair{64, 64}, std::pair{48, 150}, std::pair{220, 60}}) {
        for (const auto& name : names) {
            const desktop::Image* img = art.Find(name, w, h);
            // Stops at the first missing picture, since the checks below read through the pointer.
            ASSERT_NE(img, nullptr) << name;
            EXPECT_EQ(img->width, w) << name;
            EXPECT_EQ(img->height, h) << name;
            // The cast comes before the product, so the multiplication is done in std::size_t, the
            // type it is compared with.
            ASSERT_EQ(img->rgba.size(), static_cast<std::size_t>(w) * h) << name;
            const Stats s = Inspect(*img);
            // Applies to every name, "dim" and "lock_overlay" included: a drawing that is
            // see-through throughout fails here.
            EXPECT_GT(s.opaque, 0) << name << " " << w << "x" << h;
            EXPECT_TRUE(s.premultiplied) << name;
        }
    }
}

// Adds nothing to the fixture; it gives the scene test a suite name of its own, with the fixture's
// app and gm() at hand.
class GameArtSceneTest : public GameFixture {};

TEST_F(GameArtSceneTest, EverySpriteTheBuiltSceneNamesIsDrawn) {
    // A set, because many objects may show the same sprite and one lookup per name is enough.
    std::set<std::string> names;
    auto add = [&](const std::string& n) {
        // A plain image (a veil) is its colour alone: the renderer paints no picture for it.
        if (!n.empty() && n != ui::Image::kPlain) names.insert(n);
    };
    // Each cast gives null for a behaviour of another type, so behaviours that carry no picture
    // are passed over.
    app->scene().ForEachObject([&](engine::GameObject& o) {
        for (const auto& b : o.behaviours()) {
            if (auto* i = dynamic_cast<ui::Image*>(b.get())) add(i->sprite);
            if (auto* r = dynamic_cast<ui::SpriteRenderer*>(b.get())) add(r->sprite);
            if (auto* a = dynamic_cast<anim::SkeletonAnimation*>(b.get()))
                add(a->skeletonDataAsset);
        }
    });
    // The game's own lists are added too, whether or not an object in the scene holds those names
    // at this moment.
    for (const auto& item : gm().listBoba) {
        add(item.image);
        add(item.tag);
        add(item.bobaData.bobaSprite);
        add(item.bobaData.botDataAsset);
    }
    for (const auto& bg : gm().listBgGamePlay) add(bg);
    // Guards against an empty walk: with no names collected, the loop below would check nothing
    // and pass.
    ASSERT_GT(names.size(), 20u);
    // Only looks the names up and paints nothing. A sprite newly used in the scene therefore has
    // to appear in GameArt::Names() for this to pass.
    const auto drawn = GameArt::Names();
    const std::set<std::string> known(drawn.begin(), drawn.end());
    for (const auto& n : names) EXPECT_TRUE(known.count(n)) << "no drawing for " << n;
}

TEST(GameArtTest, UnknownNamesAndEmptySizesGiveNothing) {
    GameArt art;
    EXPECT_EQ(art.Find("no_such_sprite", 64, 64), nullptr);
    EXPECT_EQ(art.Find("", 64, 64), nullptr);
    EXPECT_EQ(art.Find("drink_", 64, 64), nullptr);  // a prefix alone is no drink
    // "cup" is a name that can be drawn, so from here on the size alone must be the reason for the
    // refusal.
    EXPECT_EQ(art.Find("cup", 0, 64), nullptr);
    EXPECT_EQ(art.Find("cup", 64, -1), nullptr);
    // That would be 10,000,000,000 pixels, more than a 32-bit int can count; the request must give
    // null instead of a picture.
    EXPECT_EQ(art.Find("bg_cafe", 100000, 100000), nullptr);
}

TEST(GameArtTest, CacheKeepsOnePicturePerNameAndSize) {
    GameArt art;
    const desktop::Image* a = art.Find("topping_pearl", 60, 60);
    const desktop::Image* b = art.Find("topping_pearl", 80, 80);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Compares addresses, not pixels: a repeated request must return the stored picture and not
    // paint a second one.
    EXPECT_EQ(art.Find("topping_pearl", 60, 60), a);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->width, 80);
    // The first picture survives later requests.
    art.Find("btn_primary", 300, 100);
    // Reads through the pointer from the first request after two other pictures were added.
    // Callers may hold such pointers, so the cache must not move or drop a picture when it grows.
    EXPECT_EQ(a->width, 60);
    EXPECT_EQ(a->rgba.size(), 3600u);
}

// A background asked for wider than its scene (a landscape screen) shows the whole scene at the
// picture's height in the middle, unstretched, with its mirror image on either side; the
// one-of-a-kind sun stays in the middle only.
TEST(GameArtTest, AWideBackgroundShowsTheWholeSceneWithItsMirrorImageOnEitherSide) {
    // The wide picture is 270 by 160: columns 0 to 89 are the left side, 90 to 179 the scene
    // itself, and 180 to 269 the right side.
    constexpr int kW = 90, kH = 160;  // the scene's own 9:16
    for (const char* name : {"bg_cafe", "bg_beach"}) {
        SCOPED_TRACE(name);
        desktop::Image whole, wide;
        ASSERT_TRUE(GameArt::Paint(name, kW, kH, whole));
        ASSERT_TRUE(GameArt::Paint(name, 3 * kW, kH, wide));
        int middleDiffers = 0, sidesDiffer = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Differences are counted and checked once after the loops, so a mismatch gives
                // one number instead of up to 14,400 messages.
                middleDiffers += wide.At(kW + x, y) != whole.At(x, y);
                // Both sides are the same mirror image, so column x of the left is compared with
                // column x of the right, with no reversal between them.
                sidesDiffer += wide.At(x, y) != wide.At(2 * kW + x, y);
            }
        }
        EXPECT_EQ(middleDiffers, 0) << "the middle is the scene itself";
        EXPECT_EQ(sidesDiffer, 0) << "the two sides mirror the scene alike";
    }
    // The cafe has nothing one-of-a-kind: its sides are its mirror image exactly.
    desktop::Image whole, wide;
    // The beach is left out because its sun is missing from the sides, which therefore differ from
    // a pure mirror image.
    ASSERT_TRUE(GameArt::Paint("bg_cafe", kW, kH, whole));
    ASSERT_TRUE(GameArt::Paint("bg_cafe", 3 * kW, kH, wide));
    // Samples every seventh row and column, 299 points in all. The right side's first column, 180,
    // must equal the scene's last, 89. The left side needs no check of its own, as the loop above
    // compares it with the right.
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 7) EXPECT_EQ(wide.At(2 * kW + x, y), whole.At(kW - 1 - x, y));
}

// A union skips the parts whose boxes lie beyond the nearest distance found so far; its
// distance is still exactly the nearest of its parts' everywhere, inside and out, for every
// kind of part (turned, moved, grown, outlined, cut; and the ellipse and intersection, whose
// boxes bound nothing).
TEST(ShapeTest, AUnionIsExactlyTheNearestOfItsParts) {
    using art::Shape;
    // Coordinates overlap on purpose in places, so that the nearest part changes often from point
    // to point and a part skipped wrongly shows up.
    const std::vector<Shape> parts = {
        Shape::Capsule({10, 10}, {60, 30}, 4),
        Shape::Arc({120, 40}, 25, 0.3f, 2.5f, 3),
        Shape::RoundRect(20, 80, 70, 120, 8).Rotated(0.7f, {45, 100}),
        Shape::Circle({150, 110}, 12).Moved(-20, 15),
        Shape::Polygon({{80, 60}, {110, 70}, {90, 95}}).Grown(3),
        Shape::Circle({40, 160}, 18).Outline(2),
        Shape::RoundRect(100, 140, 170, 190, 5).Subtract(Shape::Circle({135, 165}, 15)),
        Shape::Ellipse({60, 60}, 40, 6),
        // A cross's middle: far from that box, the two bars can be much nearer.
        Shape::RoundRect(180, 100, 190, 300, 0).Intersect(Shape::RoundRect(100, 200, 300, 210, 0)),
        Shape::RoundRect(0, 0, 200, 200, 0).Grown(-95),
    };
    // Adds one part at a time to the union so far, so a skipping mistake at any of the nine joins
    // can reach the final distance.
    Shape all = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) all = all.Union(parts[i]);
    // The grid reaches past the 0 to 200 area on each side and has 138 steps each way, 19,044
    // points. The start and step are exact in binary, so no rounding builds up along a row.
    for (float y = -20.5f; y < 220; y += 1.75f) {
        for (float x = -20.5f; x < 220; x += 1.75f) {
            float nearest = parts.front().Distance(x, y);
            for (const auto& part : parts) nearest = std::min(nearest, part.Distance(x, y));
            // Exact equality is meant: the union must return one of its parts' own distances, not
            // a value close to it. The assertion ends the test at the first bad point instead of
            // reporting thousands.
            ASSERT_EQ(all.Distance(x, y), nearest) << x << "," << y;
        }
    }
}

// The painter's coverage: filled areas come out at their true size, edges anti-aliased.
TEST(PainterTest, FilledShapesCoverTheirArea) {
    using art::Point;
    using art::Shape;
    const float pi = 3.14159265f;
    // The areas follow from plain geometry. The ring is pi times 1600 less 400; the capsule is a
    // 60 by 20 rectangle plus two half circles of radius 10; the triangle is half of 80 by 80. The
    // moved circle lies wholly outside the canvas and must leave nothing.
    const struct {
        const char* what;
        Shape shape;
        float area;
    } cases[] = {
        {"circle", Shape::Circle({50, 50}, 30), pi * 900},
        {"ellipse", Shape::Ellipse({50, 50}, 40, 20), pi * 800},
        {"rect", Shape::RoundRect(10, 20, 90, 60, 0), 3200},
        {"turned square", Shape::RoundRect(30, 30, 70, 70, 0).Rotated(0.6f, {50, 50}), 1600},
        {"triangle", Shape::Polygon({{10, 90}, {90, 90}, {50, 10}}), 3200},
        {"ring", Shape::Circle({50, 50}, 40).Subtract(Shape::Circle({50, 50}, 20)), pi * 1200},
        {"capsule", Shape::Capsule({20, 50}, {80, 50}, 10), 1200 + pi * 100},
        {"moved off canvas", Shape::Circle({50, 50}, 30).Moved(500, 0), 0},
    };
    for (const auto& c : cases) {
        // A fresh canvas for each case, since the sum below would otherwise include the shapes
        // painted before.
        art::Canvas canvas(100, 100);
        art::Painter painter(canvas);
        // The colour is fully opaque, so the alpha left in a pixel is the share of it that the
        // shape covers.
        painter.Fill(c.shape, art::ArtColor{1, 0, 0, 1});
        float sum = 0;
        int partial = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const float a = canvas.AlphaAt(x, y);
                // Partly covered pixels count by their share, which makes the sum an area in
                // pixels.
                sum += a;
                if (a > 0.05f && a < 0.95f) ++partial;
            }
        }
        // Allows two percent plus two pixels: the circle of about 2827 may be off by some 58,
        // while the one moved off the canvas has only the two pixels.
        EXPECT_NEAR(sum, c.area, c.area * 0.02f + 2) << c.what;
        // The rectangle is exempt because its sides lie on whole pixel borders, so no pixel need
        // be partly covered; a shape with no area has no edge at all.
        if (c.area > 0 && std::string(c.what) != "rect") {
            EXPECT_GT(partial, 0) << c.what << " has hard edges";
        }
    }
}

// Writes contact sheets of the whole art set for looking at: set TEAVORA_ART_SHEETS to a folder.
TEST(GameArtTest, ContactSheets) {
    const char* dir = std::getenv("TEAVORA_ART_SHEETS");
    // The skip also leaves the test, so nothing below runs without a folder.
    if (!dir) GTEST_SKIP() << "set TEAVORA_ART_SHEETS=folder to write the sheets";
    GameArt art;
    PngSheet small(8, 150), drinks(4, 460), screens(4, 500);
    for (const auto& name : GameArt::Names()) {
        // The first branch that matches decides the sheet and the size, so a name belongs to one
        // sheet only in this pass.
        if (name.starts_with("bg_") || name == "menu_background") {
            screens.Add(*art.Find(name, 270, 480));
        } else if (name.starts_with("drink_") || name.starts_with("boba_") ||
                   name.starts_with("bot_") || name == "logo" || name == "cup") {
            // The logo is wider than tall and gets a box to suit, 430 by 230; the others here get
            // an upright one of 300 by 440.
            drinks.Add(*art.Find(name, name == "logo" ? 430 : 300, name == "logo" ? 230 : 440));
        } else if (name.starts_with("tag_") || name.starts_with("btn_primary") ||
                   name.starts_with("btn_secondary") || name == "btn_watch_ad" ||
                   name == "toast_box") {
            small.Add(*art.Find(name, 140, 48));
        } else {
            // Takes every name not matched above, toppings included, in a square box.
            small.Add(*art.Find(name, 120, 120));
        }
    }
    // A second pass adds the toppings again at 56 by 56, so each is on the small sheet at two
    // sizes, with the little ones together after everything else.
    for (const auto& name : GameArt::Names()) {
        if (name.starts_with("topping_")) small.Add(*art.Find(name, 56, 56));
    }
    // The only expectations of this test: each sheet must report that it was written. The folder
    // is not created here.
    EXPECT_TRUE(small.Write(std::string(dir) + "/art_small.png"));
    EXPECT_TRUE(drinks.Write(std::string(dir) + "/art_drinks.png"));
    EXPECT_TRUE(screens.Write(std::string(dir) + "/art_screens.png"));
}

}  // namespace
}  // namespace teavora::test
