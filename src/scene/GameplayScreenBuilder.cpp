#include "scene/GameplayScreenBuilder.h"

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/BgItem.h"
#include "Scripts/Gameplay/MaskDrink.h"
#include "Scripts/Gameplay/ToppingItem.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/UI/UIAddTopping.h"
#include "Scripts/UI/UIModeNormal.h"
#include "Scripts/UI/UIShakeDIY.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScrollRect.h"
#include "scene/UiFactory.h"

using teavora::engine::GameObject;
using teavora::ui::Color;

namespace {

// Design-screen layout of the overlay (1080 x 1920).
constexpr float kListWidth = 230;
constexpr float kListItemSize = 190;
constexpr float kListItemGap = 20;
constexpr float kToppingIconSize = 140;
constexpr float kBackgroundIconSize = 150;
// The list buttons sit at the bottom corners; the open lists fill the height between them and
// the step hints.
constexpr float kListButtonSize = 170;
constexpr float kListButtonInset = 120;
constexpr float kListButtonY = 110;
constexpr float kListBottom = kListButtonY + kListButtonSize / 2 + 30;
constexpr float kListTopGap = 15;  // under the hints' band
// The step hints sit in the band between the back button and the top of the lists and the cup,
// clear of both, so no text covers a button or the drink; long translations shrink to fit it.
constexpr float kHintY = 0.875f;
constexpr float kHintWidth = 640;
constexpr float kHintHeight = 130;
constexpr float kShakeCupY = 0.5f;
constexpr float kShakeCupWidth = 520;
constexpr float kShakeCupHeight = 700;
constexpr float kShakeCounterY = 0.75f;
constexpr float kShakeCounterWidth = 300;
constexpr float kShakeCounterHeight = 120;
constexpr float kShakeCounterFont = 90;
constexpr float kPanelWidth = 900;
constexpr float kDialogHeight = 1000;
constexpr float kNoInternetHeight = 700;
constexpr int kBackgroundCanvasOrder = -10;
constexpr int kGameplayCanvasOrder = 10;
constexpr int kNoInternetCanvasOrder = 100;
constexpr float kHandSize = 150;
constexpr float kHandOffset = 70;  // below and right of the item's centre, pointing at it

// The pointing hand that shows where to tap first.
teavora::engine::Prefab HandTemplate() {
    return teavora::engine::Prefab("hand", [](GameObject& root) {
        auto& rt = root.AddComponent<teavora::ui::RectTransform>();
        rt.anchoredPosition = {kHandOffset, -kHandOffset};
        rt.sizeDelta = {kHandSize, kHandSize};
        auto& image = root.AddComponent<teavora::ui::Image>();
        image.sprite = "hint_hand";
        image.raycastTarget = false;
        root.AddComponent<teavora::ui::Animator>();
    });
}

GameObject& ItemList(UiFactory& ui, GameObject& parent, const std::string& name, bool leftSide,
                     std::size_t count) {
    const float x = leftSide ? 0.0f : 1.0f;
    const float dx = leftSide ? kListWidth / 2 + 10 : -(kListWidth / 2 + 10);
    const float height = static_cast<float>(count) * (kListItemSize + kListItemGap) + kListItemGap;
    const float top = kHintHeight / 2 + kListTopGap;  // below the hints' band
    GameObject& list = ui.Panel(parent, name,
                                {{x, 0},
                                 {x, kHintY},
                                 {0.5f, 0.5f},
                                 {dx, (kListBottom - top) / 2},
                                 {kListWidth, -(kListBottom + top)}},
                                "list_panel");
    list.AddComponent<teavora::ui::ScrollRect>();
    list.AddComponent<teavora::ui::Animator>();
    ui.Panel(list, "content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kListWidth, height}});
    return list;
}

float ItemY(std::size_t index) {
    return -(kListItemGap + kListItemSize / 2 +
             static_cast<float>(index) * (kListItemSize + kListItemGap));
}

}  // namespace

void GameplayScreenBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    UiFactory ui(scene);
    GameManager& gm = *context.gameManager;

    // The background behind the world.
    GameObject& backCanvas = ui.Canvas("backgroundCanvas", kBackgroundCanvasOrder);
    gm.bgGamePlay = &ui.Background(backCanvas, "bgGamePlay", gm.listBgGamePlay.front());

    GameObject& canvas =
        context.Name("gamePlayCanvas", ui.Canvas("gamePlayCanvas", kGameplayCanvasOrder));
    gm.gamePlayCanvas = &canvas;
    auto& uim = canvas.AddComponent<UIManager>();
    context.uiManager = &uim;
    gm.uiManager = &uim;
    uim.gameManager = &gm;
    uim.appLovin = context.ads;
    uim.mainObject = gm.mainObject;
    uim.dropPosition1 = context.dropPosition1;
    uim.dropPosition2 = context.dropPosition2;
    context.waterRotation->uiManager = &uim;
    context.maskDrink->uiManager = &uim;
    // The accelerometer's gravity goes to the world's physics.
    if (auto* physics = scene.FindService<teavora::physics::PhysicsWorld>()) {
        uim.gravityTarget = [physics](teavora::engine::Vector2 g) { physics->SetGravity(g); };
    }

    // A full-screen touch area under the panels clears and restores the overlay.
    auto& touch = ui.Button(canvas, "screenTouch", RectSpec::Fill(), "");
    touch.AddListener([&uim] { uim.OnScreenTouch(); });
    context.controls.Add("screenTouch", touch);

    GameObject& overlay = context.Name("uiSafeArea", ui.SafePanel(canvas, "uiSafeArea"));
    uim.uiSafeArea = &overlay;
    GameObject& safeArea = ui.AboveBanner(overlay);

    // Drinking panel: back, and the buttons that open the two lists.
    GameObject& normal = context.Name("uiNormal", ui.Panel(safeArea, "uiNormal", RectSpec::Fill()));
    uim.uiNormal = &normal;
    uim.backNormal = &ui.BackButton(normal, "backNormal");
    context.controls.Add("UIManager.backNormal", *uim.backNormal);
    auto& toppingToggle = ui.Button(
        normal, "toppingListButton",
        RectSpec::At(0, 0, kListButtonSize, kListButtonSize, kListButtonInset, kListButtonY),
        "btn_toppings");
    auto& bgToggle = ui.Button(
        normal, "bgListButton",
        RectSpec::At(1, 0, kListButtonSize, kListButtonSize, -kListButtonInset, kListButtonY),
        "btn_backgrounds");

    // DIY panels, each with its own back button.
    auto diyPanel = [&](const char* name, const char* hintId, const char* hint) -> GameObject& {
        GameObject& panel = context.Name(name, ui.Panel(safeArea, name, RectSpec::Fill()));
        auto& back = ui.BackButton(panel, "back");
        context.controls.Add("UIManager.othersBack[" + std::to_string(uim.othersBack.size()) + "]",
                             back);
        uim.othersBack.push_back(&back);
        if (hint)
            ui.Label(panel, "hint", RectSpec::At(0.5f, kHintY, kHintWidth, kHintHeight), hint,
                     hintId, 64);
        return panel;
    };
    uim.uiSelectDIY = &diyPanel("uiSelectDIY", "select_base", "Pick your milk tea");
    uim.uiAddMilkTea = &diyPanel("uiAddMilkTea", "hold_to_pour", "Hold to pour");
    uim.uiAddTopping = &diyPanel("uiAddTopping", "add_toppings", "Add 15 toppings");
    uim.uiShakeDIY = &diyPanel("uiShakeDIY", "shake_to_mix", "Shake 3 times to mix!");
    uim.uiCompleteDIY = &diyPanel("uiCompleteDIY", "drink_ready", "Your drink is ready!");
    // Shaking: the recipe's cup closed with its lid jolts at every counted shake, under a counter.
    auto& shake = uim.uiShakeDIY->AddComponent<UIShakeDIY>();
    shake.gameManager = &gm;
    shake.shakesNeeded = UIManager::kShakesToComplete;
    shake.cup = &ui.Image(*uim.uiShakeDIY, "shakeCup",
                          RectSpec::At(0.5f, kShakeCupY, kShakeCupWidth, kShakeCupHeight), "");
    shake.cup->raycastTarget = false;
    shake.cup->gameObject().AddComponent<teavora::ui::Animator>();
    shake.counter =
        &ui.Label(*uim.uiShakeDIY, "shakeCounter",
                  RectSpec::At(0.5f, kShakeCounterY, kShakeCounterWidth, kShakeCounterHeight),
                  "0/3", "", kShakeCounterFont);
    shake.counter->bold = true;
    uim.shakeFeedback = &shake;
    uim.completeDIYimg =
        &ui.Image(*uim.uiCompleteDIY, "completeDIYimg", RectSpec::At(0.5f, 0.6f, 520, 700), "");
    uim.drinkComleteDIY =
        &ui.Button(*uim.uiCompleteDIY, "drinkComleteDIY", RectSpec::At(0.5f, 0.3f, 520, 170),
                   "btn_primary", "Drink", "drink");
    context.controls.Add("UIManager.drinkComleteDIY", *uim.drinkComleteDIY);

    GameObject& done =
        context.Name("uiDoneDrink", ui.Panel(safeArea, "uiDoneDrink", RectSpec::Fill()));
    uim.uiDoneDrink = &done;
    ui.Label(done, "hint", RectSpec::At(0.5f, kHintY, kHintWidth, kHintHeight), "Shake to refill!",
             "shake_to_refill", 64);

    // The topping and background lists.
    GameObject& toppingView = context.Name(
        "toppingView", ItemList(ui, safeArea, "toppingView", false, context.data.toppings.size()));
    GameObject& bgView = context.Name(
        "bgView", ItemList(ui, safeArea, "bgView", true, context.data.backgrounds.size()));
    uim.toppingView = &toppingView;
    uim.bgView = &bgView;
    toppingToggle.AddListener([&uim, &toppingView] { uim.ShowOrHideUI(toppingView); });
    bgToggle.AddListener([&uim, &bgView] { uim.ShowOrHideUI(bgView); });
    auto& modeNormal = normal.AddComponent<UIModeNormal>();
    modeNormal.toppingView = &toppingView;
    modeNormal.bgView = &bgView;
    context.controls.Add("toppingList", toppingToggle);
    context.controls.Add("bgList", bgToggle);
    // Each item: its frame and icon, and over them the button whose first child is the padlock
    // overlay, so a locked item shows the padlock on top of its icon.
    auto catalogItem = [&](GameObject& content, const std::string& name, std::size_t index,
                           const std::string& sprite, float iconSize) -> GameObject& {
        GameObject& slot = ui.Panel(
            content, name + "Slot",
            {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, ItemY(index)}, {kListItemSize, kListItemSize}},
            "item_frame");
        ui.Image(slot, "icon", RectSpec::At(0.5f, 0.5f, iconSize, iconSize), sprite).raycastTarget =
            false;
        // An image without a picture: the button's touch area.
        GameObject& item = ui.Panel(slot, name, RectSpec::Fill());
        item.AddComponent<teavora::ui::Image>();
        ui.Panel(item, "lock", RectSpec::Fill(), "lock_overlay").SetActive(false);
        return item;
    };
    for (std::size_t i = 0; i < context.data.toppings.size(); ++i) {
        const auto& t = context.data.toppings[i];
        GameObject& item = catalogItem(toppingView.child(0), "ToppingItem" + std::to_string(i), i,
                                       t.sprite, kToppingIconSize);
        auto& button = item.AddComponent<teavora::ui::Button>();
        auto& behaviour = item.AddComponent<ToppingItem>();
        behaviour.id = static_cast<int>(i);
        behaviour.isLock = t.locked;
        context.controls.Add("ToppingItem[" + std::to_string(i) + "]", button);
    }
    for (std::size_t i = 0; i < context.data.backgrounds.size(); ++i) {
        const auto& b = context.data.backgrounds[i];
        GameObject& item = catalogItem(bgView.child(0), "BgItem" + std::to_string(i), i, b.sprite,
                                       kBackgroundIconSize);
        auto& button = item.AddComponent<teavora::ui::Button>();
        auto& behaviour = item.AddComponent<BgItem>();
        behaviour.id = static_cast<int>(i);
        behaviour.isLock = b.locked;
        context.controls.Add("BgItem[" + std::to_string(i) + "]", button);
    }

    auto& addTopping = uim.uiAddTopping->AddComponent<UIAddTopping>();
    addTopping.toppingView = &toppingView;
    if (toppingView.child(0).childCount() > 0) {
        addTopping.firstToppingItem = &toppingView.child(0).child(0).transform();
    }
    addTopping.handPrefab = HandTemplate();

    // The get-item panel: a preview and a rewarded ad to unlock.
    const auto getItemDialog = ui.ModalDialog(canvas, "uiGetItem", kPanelWidth, kDialogHeight);
    GameObject& getItem = context.Name("uiGetItem", getItemDialog.veil);
    GameObject& getDialog = getItemDialog.card;
    ui.Label(getDialog, "title", RectSpec::At(0.5f, 0.86f, UiFactory::kCardTitleWidth, 120),
             "Unlock this item?", "unlock_title", 64);
    gm.uiGetItem = &getItem;
    gm.imgGetItem = &ui.Image(getDialog, "imgGetItem", RectSpec::At(0.5f, 0.55f, 400, 400), "");
    auto& watch = ui.Button(getDialog, "getItemWatch", RectSpec::At(0.5f, 0.18f, 560, 170),
                            "btn_watch_ad", "Watch ad", "watch_ad");
    watch.AddListener([&gm, &getItem] {
        getItem.SetActive(false);
        gm.ShowReward();
    });
    auto& close = ui.CornerClose(getDialog, "getItemClose");
    close.AddListener([&getItem] { getItem.SetActive(false); });
    context.controls.Add("getItemWatch", watch);
    context.controls.Add("getItemClose", close);
    getItem.SetActive(false);

    // The rating panel comes from RatingBuilder, last on this canvas so it lies over the rest.

    // The no-internet panel, over everything.
    GameObject& offlineCanvas = ui.Canvas("noInternetCanvas", kNoInternetCanvasOrder);
    const auto offlinePanel =
        ui.ModalDialog(offlineCanvas, "uiNoInternet", kPanelWidth, kNoInternetHeight);
    GameObject& offline = context.Name("uiNoInternet", offlinePanel.veil);
    GameObject& offlineDialog = offlinePanel.card;
    ui.Label(offlineDialog, "title", RectSpec::At(0.5f, 0.72f, 760, 140), "No internet connection",
             "no_internet_title", 60);
    ui.Label(offlineDialog, "text", RectSpec::At(0.5f, 0.5f, 760, 160),
             "Please check your connection and try again.", "no_internet_text", 44);
    auto& ok = ui.Button(offlineDialog, "ok", RectSpec::At(0.5f, 0.2f, 420, 160), "btn_primary",
                         "OK", "ok");
    ok.AddListener([&gm] { gm.OnClickOkNoInternet(); });
    context.controls.Add("noInternetOk", ok);
    gm.uiNoInternet = &offline;
    offline.SetActive(false);

    for (GameObject* panel : {uim.uiSelectDIY, uim.uiAddMilkTea, uim.uiAddTopping, uim.uiShakeDIY,
                              uim.uiCompleteDIY, uim.uiDoneDrink, &toppingView, &bgView}) {
        panel->SetActive(false);
    }
    canvas.SetActive(false);
}
