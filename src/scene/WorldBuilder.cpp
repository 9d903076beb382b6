#include "scene/WorldBuilder.h"

#include <cmath>

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Cup.h"
#include "Scripts/Gameplay/MaskDrink.h"
#include "Scripts/Gameplay/PourStream.h"
#include "Scripts/Gameplay/ToppingController.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/UI/ObjScaler.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/SpriteMask.h"
#include "platform/ui/SpriteRenderer.h"
#include "scene/SkeletonSprite.h"

using teavora::engine::GameObject;
using teavora::engine::Prefab;
using teavora::engine::Vector2;
namespace physics = teavora::physics;

namespace {

// The drawn mask: everything below the surface in the liquid's frame, large enough to cover the
// whole cup at any tilt (the drink picture itself has the cup's shape).
constexpr float kMaskWidth = 30.0f;
constexpr float kMaskHeight = 30.0f;
constexpr float kCupArtWidth = 7.6f;
constexpr float kCupArtHeight = 10.4f;
constexpr float kStrawWidth = 0.4f;
// The straw as the player sees it, from near the cup's bottom up and out over the right rim.
// Its drinking end is a trigger of its own, placed for the tilt (WorldBuilder::kStrawEnd*).
constexpr Vector2 kStrawFoot{1.9f, -9.6f};
constexpr Vector2 kStrawTop{4.2f, 2.6f};
constexpr int kDrinkSortingOrder = 2;
constexpr int kStrawSortingOrder = 4;
constexpr float kPearlsY = -9.55f;
constexpr float kPearlsWidth = 5.0f;
constexpr float kPearlsHeight = 1.4f;
constexpr int kToppingSortingOrder = 5;
constexpr int kCupSortingOrder = 8;  // the glass over the liquid, the straw and the pieces
constexpr float kPourStreamWidth = 0.45f;
constexpr float kPourStreamTopY = 7.5f;  // above the top of the design screen
constexpr float kSplashWidth = 1.6f;
constexpr float kSplashHeight = 1.1f;
constexpr float kSplashBelowPiece = 0.15f;  // the liquid's trigger reaches above its surface
constexpr float kSplashPivotY = 0.25f;      // the crown rises from just below the surface
constexpr float kDegreesPerRadian = 57.29578f;

void AddTrigger(physics::Collider2D& collider) {
    collider.SetIsTrigger(true);
}

// A topping's collider for its catalog shape, sized to its sprite.
void AddToppingShape(GameObject& root, const SceneData::Topping& t) {
    const Vector2 size{t.size[0], t.size[1]};
    switch (t.shape) {
        case SceneData::Topping::Shape::Circle:
            root.AddComponent<physics::CircleCollider2D>().SetRadius(std::max(size.x, size.y) / 2);
            break;
        case SceneData::Topping::Shape::Box:
            root.AddComponent<physics::BoxCollider2D>().SetSize(size);
            break;
        case SceneData::Topping::Shape::Capsule: {
            auto& capsule = root.AddComponent<physics::CapsuleCollider2D>();
            capsule.SetSize(size);
            capsule.SetDirection(size.x >= size.y ? physics::CapsuleDirection::Horizontal
                                                  : physics::CapsuleDirection::Vertical);
            break;
        }
        case SceneData::Topping::Shape::Polygon: {
            // A rounded-off hexagon: a pudding or jelly cube seen from the side.
            const float hx = size.x / 2, hy = size.y / 2, cut = size.x / 4;
            root.AddComponent<physics::PolygonCollider2D>().SetPoints({{-hx + cut, -hy},
                                                                       {hx - cut, -hy},
                                                                       {hx, 0},
                                                                       {hx - cut, hy},
                                                                       {-hx + cut, hy},
                                                                       {-hx, 0}});
            break;
        }
    }
}

// The splash a piece makes where it lands in the liquid: a crown of drops over the surface.
Prefab SplashTemplate() {
    return Prefab("splash", [](GameObject& root) {
        auto& renderer = root.AddComponent<teavora::ui::SpriteRenderer>();
        renderer.sprite = "splash";
        renderer.width = kSplashWidth;
        renderer.height = kSplashHeight;
        renderer.pivot = {0.5f, kSplashPivotY};
        renderer.sortingOrder = kToppingSortingOrder + 1;
    });
}

Prefab ToppingTemplate(const SceneData::Topping& topping, teavora::engine::Transform* splashes) {
    return Prefab(topping.sprite, [topping, splashes](GameObject& root) {
        auto& renderer = root.AddComponent<teavora::ui::SpriteRenderer>();
        renderer.sprite = topping.sprite;
        renderer.width = topping.size[0];
        renderer.height = topping.size[1];
        renderer.sortingOrder = kToppingSortingOrder;
        auto& body = root.AddComponent<physics::Rigidbody2D>();
        body.SetMass(topping.mass);
        AddToppingShape(root, topping);
        auto& controller = root.AddComponent<ToppingController>();
        controller.rd = &body;
        controller.splashPrefab = SplashTemplate();
        controller.splashParent = splashes;
        controller.splashOffsetY = -topping.size[1] / 2 - kSplashBelowPiece;
    });
}

GameObject& Marker(GameObject& cup, const char* name, float x, float y) {
    GameObject& marker = cup.AddChild(name);
    marker.transform().SetLocalPosition({x, y, 0});
    return marker;
}

void BuildCup(GameObject& cup) {
    auto& cupArt = cup.AddComponent<teavora::ui::SpriteRenderer>();
    cupArt.sprite = "cup";
    cupArt.width = kCupArtWidth;
    cupArt.height = kCupArtHeight;
    cupArt.sortingOrder = kCupSortingOrder;
    cupArt.pivot = {0.5f, 1.0f};  // the art hangs from the cup's origin, the rim just below it
    cup.transform().SetLocalPosition({0, 0, 0});

    // `Cup` builds the walls a margin outside the markers, so the markers stand that margin
    // inside the glass: the walls the pieces meet are the walls the player sees.
    using W = WorldBuilder;
    constexpr float kRimMarkerX = W::kCupRimHalfWidth - Cup::kEdgeMarginX;
    constexpr float kBottomMarkerX = W::kCupBottomHalfWidth - Cup::kEdgeMarginX;
    auto& r1 = Marker(cup, "r1", kRimMarkerX, W::kCupRimY).transform();
    auto& r2 = Marker(cup, "r2", kBottomMarkerX, W::kCupBottomY).transform();
    auto& l2 = Marker(cup, "l2", -kBottomMarkerX, W::kCupBottomY).transform();
    auto& l1 = Marker(cup, "l1", -kRimMarkerX, W::kCupRimY).transform();

    // The walls and bottom (points from the markers, before the first frame), and the mouth:
    // two sensors just above the rim that the pieces fall through.
    cup.AddComponent<physics::EdgeCollider2D>().SetPoints(Cup::EdgePoints(
        {r1.localPosition().x, r1.localPosition().y}, {r2.localPosition().x, r2.localPosition().y},
        {l2.localPosition().x, l2.localPosition().y},
        {l1.localPosition().x, l1.localPosition().y}));
    auto& mouthCapsule = cup.AddComponent<physics::CapsuleCollider2D>();
    mouthCapsule.SetDirection(physics::CapsuleDirection::Horizontal);
    AddTrigger(mouthCapsule);
    AddTrigger(cup.AddComponent<physics::BoxCollider2D>());

    // The cup's inside: while the liquid touches it, there is something left to drink.
    GameObject& inside = cup.AddChild("cupInside");
    inside.SetTag("Cup");
    auto& detect = inside.AddComponent<physics::CapsuleCollider2D>();
    detect.SetSize({W::kCupInsideSize, W::kCupInsideSize});
    AddTrigger(detect);

    auto& behaviour = cup.AddComponent<Cup>();
    behaviour.r1 = &r1;
    behaviour.r2 = &r2;
    behaviour.l2 = &l2;
    behaviour.l1 = &l1;
    behaviour.detectCheckIn = &detect;
}

void BuildStraw(teavora::engine::Scene& scene, GameObject& world, GameObject& cup) {
    using W = WorldBuilder;
    GameObject& art = cup.AddChild("strawArt");
    const Vector2 along{kStrawTop.x - kStrawFoot.x, kStrawTop.y - kStrawFoot.y};
    art.transform().SetLocalPosition(
        {(kStrawFoot.x + kStrawTop.x) / 2, (kStrawFoot.y + kStrawTop.y) / 2, 0});
    art.transform().SetLocalRotationZ(-std::atan2(along.x, along.y) * kDegreesPerRadian);
    auto& strawArt = art.AddComponent<teavora::ui::SpriteRenderer>();
    strawArt.sprite = "straw";
    strawArt.width = kStrawWidth;
    strawArt.height = std::hypot(along.x, along.y);
    strawArt.sortingOrder = kStrawSortingOrder;

    GameObject& straw = scene.CreateObject("straw", &world);
    straw.transform().SetLocalPosition({W::kStrawEndX, W::kStrawEndY, 0});
    GameObject& end = straw.AddChild("strawEnd");
    end.SetTag("CheckDrink");
    auto& endShape = end.AddComponent<physics::CircleCollider2D>();
    endShape.SetRadius(W::kStrawEndRadius);
    AddTrigger(endShape);
}

void BuildCheckOut(teavora::engine::Scene& scene, GameObject& world) {
    GameObject& out = scene.CreateObject("CheckOut", &world);
    out.SetTag("CheckOut");
    for (const auto& s : WorldBuilder::CheckOutStrips()) {
        auto& box = out.AddComponent<physics::BoxCollider2D>();
        box.SetOffset(s.offset);
        box.SetSize(s.size);
        AddTrigger(box);
    }
}

}  // namespace

void WorldBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    GameManager& gm = *context.gameManager;

    // The world grows and shrinks with the screen's aspect about the camera's centre, so it
    // stays in the middle of every screen; its content keeps the coordinates of the design.
    GameObject& worldRoot = scene.CreateObject("World");
    worldRoot.transform().SetLocalPosition({0, kCameraY, 0});
    worldRoot.AddComponent<ObjScaler>();
    GameObject& world = scene.CreateObject("worldContent", &worldRoot);
    world.transform().SetLocalPosition({0, -kCameraY, 0});

    // The liquid turns about the origin with the tilt; its mask's local y is the level.
    GameObject& mainObject = context.Name("mainObject", scene.CreateObject("mainObject", &world));
    auto& water = mainObject.AddComponent<WaterRotation>();
    auto& pouring = mainObject.AddComponent<teavora::audio::AudioSource>();
    pouring.clip = "pour_tea";
    pouring.loop = true;
    water.pouringSound = &pouring;
    GameObject& mask = mainObject.AddChild("spriteMask");
    mask.transform().SetLocalPosition({0, WaterRotation::kEmptyLevel, 0});
    auto& maskShape = mask.AddComponent<teavora::ui::SpriteRenderer>();
    maskShape.sprite = "liquid_mask";
    maskShape.width = kMaskWidth;
    maskShape.height = kMaskHeight;
    maskShape.pivot = {0.5f, 1.0f};  // the mask's position is the surface; it covers below it
    mask.AddComponent<teavora::ui::SpriteMask>();
    // The mask's own trigger (the straw and the cup's inside test against it) and the sipping.
    auto& maskTrigger = mask.AddComponent<physics::BoxCollider2D>();
    maskTrigger.SetSize({kMaskTriggerWidth, kLiquidDepth});
    maskTrigger.SetOffset({0, -kLiquidDepth / 2});
    AddTrigger(maskTrigger);
    auto& sip = mask.AddComponent<teavora::audio::AudioSource>();
    sip.clip = "sip_straw";
    sip.loop = true;
    auto& maskDrink = mask.AddComponent<MaskDrink>();
    maskDrink.sipSound = &sip;
    maskDrink.speed = kDrinkSpeed;
    maskDrink.waterRotation = &water;
    maskDrink.gameManager = &gm;
    // The liquid the pieces fall into: the cup's width, below the surface.
    GameObject& liquid = mask.AddChild("water");
    liquid.SetTag("Water");
    auto& liquidShape = liquid.AddComponent<physics::BoxCollider2D>();
    liquidShape.SetSize({2 * kCupRimHalfWidth, kLiquidDepth});
    liquidShape.SetOffset({0, -kLiquidDepth / 2});
    AddTrigger(liquidShape);

    GameObject& cup = context.Name("cup", scene.CreateObject("cup", &world));
    BuildCup(cup);
    // The drink stands still in the cup; the turning level mask cuts its surface.
    GameObject& drink = cup.AddChild("mainBobaImage");
    auto& drinkImage = drink.AddComponent<teavora::ui::SpriteRenderer>();
    drinkImage.width = kCupArtWidth;
    drinkImage.height = kCupArtHeight;
    drinkImage.sortingOrder = kDrinkSortingOrder;
    drinkImage.pivot = {0.5f, 1.0f};
    drinkImage.maskInteraction = teavora::ui::SpriteRenderer::MaskInteraction::VisibleInsideMask;
    // The drink's animated layer: its pearls resting on the bottom.
    GameObject& anim = cup.AddChild("botAnim");
    anim.transform().SetLocalPosition({0, kPearlsY, 0});
    auto& skeleton = anim.AddComponent<teavora::anim::SkeletonAnimation>();
    auto& pearls = anim.AddComponent<teavora::ui::SpriteRenderer>();
    pearls.width = kPearlsWidth;
    pearls.height = kPearlsHeight;
    pearls.sortingOrder = kDrinkSortingOrder + 1;
    anim.AddComponent<SkeletonSprite>();
    BuildStraw(scene, world, cup);

    // The stream of a DIY base being poured, from above the screen down to the surface.
    GameObject& pour = scene.CreateObject("pourStream", &world);
    auto& streamArt = pour.AddComponent<teavora::ui::SpriteRenderer>();
    streamArt.sprite = "pour_stream";
    streamArt.width = kPourStreamWidth;
    streamArt.pivot = {0.5f, 1};
    streamArt.height = kPourStreamTopY - WorldBuilder::kCupBottomY;
    streamArt.sortingOrder = kDrinkSortingOrder - 1;  // behind the liquid, which hides its end
    streamArt.SetEnabled(false);
    auto& pourStream = pour.AddComponent<PourStream>();
    pourStream.waterRotation = &water;
    pourStream.stream = &streamArt;
    pourStream.topY = kPourStreamTopY;
    BuildCheckOut(scene, world);

    GameObject& toppings = scene.CreateObject("toppingContainer", &world);
    GameObject& splashes = scene.CreateObject("splashes", &world);
    GameObject& drop1 = scene.CreateObject("dropPosition1", &world);
    drop1.transform().SetLocalPosition({-kDropHalfSpan, kDropY, 0});
    GameObject& drop2 = scene.CreateObject("dropPosition2", &world);
    drop2.transform().SetLocalPosition({kDropHalfSpan, kDropY, 0});
    context.dropPosition1 = &drop1.transform();
    context.dropPosition2 = &drop2.transform();

    water.spriteMask = &mask;
    water.toppingContainer = &toppings.transform();
    water.gameManager = &gm;
    context.waterRotation = &water;
    context.maskDrink = &maskDrink;

    gm.waterRotation = &water;
    gm.mainObject = &mainObject;
    gm.cup = &cup;
    gm.toppingContainer = &toppings.transform();
    gm.mainBobaImage = &drinkImage;
    gm.botAnim = &skeleton;
    for (const auto& d : context.data.drinks) {
        gm.listBoba.push_back({d.image, d.tag, {d.bobaSprite, d.botDataAsset}});
    }
    for (const auto& b : context.data.backgrounds) gm.listBgGamePlay.push_back(b.sprite);
    for (const auto& t : context.data.toppings)
        gm.prefabTopping.push_back(ToppingTemplate(t, &splashes.transform()));

    // The world is shown by the first drink.
    mainObject.SetActive(false);
    cup.SetActive(false);
}
