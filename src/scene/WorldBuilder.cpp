#include "scene/WorldBuilder.h"

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

using teavora::engine::GameObject;
using teavora::engine::Prefab;

namespace {

constexpr float kMaskWidth = 9.0f;  // wide enough to cover the cup at any tilt
constexpr float kMaskHeight = 14.0f;
constexpr float kCupArtWidth = 7.6f;
constexpr float kCupArtHeight = 10.4f;
constexpr float kStrawX = 1.2f;

Prefab ToppingTemplate(const SceneData::Topping& topping) {
    return Prefab(topping.sprite, [topping](GameObject& root) {
        auto& renderer = root.AddComponent<teavora::ui::SpriteRenderer>();
        renderer.sprite = topping.sprite;
        renderer.width = topping.size[0];
        renderer.height = topping.size[1];
        renderer.sortingOrder = 5;
    });
}

}  // namespace

void WorldBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    GameManager& gm = *context.gameManager;

    GameObject& world = scene.CreateObject("World");

    // The liquid turns about the origin with the tilt; its mask's local y is the level.
    GameObject& mainObject = context.Name("mainObject", scene.CreateObject("mainObject", &world));
    auto& water = mainObject.AddComponent<WaterRotation>();
    auto& pouring = mainObject.AddComponent<teavora::audio::AudioSource>();
    pouring.clip = "pour_tea";
    pouring.loop = true;
    water.pouringSound = &pouring;
    GameObject& mask = mainObject.AddChild("spriteMask");
    mask.transform().localPosition = {0, WaterRotation::kEmptyLevel, 0};
    auto& maskShape = mask.AddComponent<teavora::ui::SpriteRenderer>();
    maskShape.sprite = "liquid_mask";
    maskShape.width = kMaskWidth;
    maskShape.height = kMaskHeight;
    GameObject& drink = mainObject.AddChild("mainBobaImage");
    auto& drinkImage = drink.AddComponent<teavora::ui::SpriteRenderer>();
    drinkImage.width = kMaskWidth;
    drinkImage.height = kMaskHeight;
    drinkImage.sortingOrder = 2;
    GameObject& anim = mainObject.AddChild("botAnim");
    auto& skeleton = anim.AddComponent<teavora::anim::SkeletonAnimation>();

    GameObject& cup = context.Name("cup", scene.CreateObject("cup", &world));
    auto& cupArt = cup.AddComponent<teavora::ui::SpriteRenderer>();
    cupArt.sprite = "cup";
    cupArt.width = kCupArtWidth;
    cupArt.height = kCupArtHeight;
    cupArt.sortingOrder = 8;
    cup.transform().localPosition = {0, 0, 0};
    GameObject& straw = scene.CreateObject("straw", &world);
    straw.transform().localPosition = {kStrawX, 0, 0};
    auto& strawArt = straw.AddComponent<teavora::ui::SpriteRenderer>();
    strawArt.sprite = "straw";
    strawArt.sortingOrder = 9;

    GameObject& toppings = scene.CreateObject("toppingContainer", &world);
    GameObject& drop1 = scene.CreateObject("dropPosition1", &world);
    drop1.transform().localPosition = {-kDropHalfSpan, kDropY, 0};
    GameObject& drop2 = scene.CreateObject("dropPosition2", &world);
    drop2.transform().localPosition = {kDropHalfSpan, kDropY, 0};
    context.dropPosition1 = &drop1.transform();
    context.dropPosition2 = &drop2.transform();

    water.spriteMask = &mask;
    water.toppingContainer = &toppings.transform();
    water.gameManager = &gm;
    context.waterRotation = &water;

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
    for (const auto& t : context.data.toppings) gm.prefabTopping.push_back(ToppingTemplate(t));

    // The world is shown by the first drink.
    mainObject.SetActive(false);
    cup.SetActive(false);
}
