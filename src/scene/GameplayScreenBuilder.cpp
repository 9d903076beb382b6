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
#include "scene/GameplayLayout.h"
#include "scene/ItemList.h"
#include "scene/UiFactory.h"

using teavora::engine::GameObject;
using teavora::ui::Color;
using namespace gameplay_layout;

namespace {

// Design-screen layout of the overlay (1080 x 1920); the lists and hints: GameplayLayout.h.
constexpr float kShakeCupY = 0.5f;
constexpr float kShakeCupWidth = 520;
constexpr float kShakeCupHeight = 700;
constexpr float kShakeCounterY = 0.75f;
constexpr float kShakeCounterWidth = 300;
constexpr float kShakeCounterHeight = 120;
constexpr float kShakeCounterFont = 90;
// The completion panel: the finished drink over its drink button.
constexpr float kCompleteImageY = 0.6f;
constexpr float kCompleteImageWidth = 520;
constexpr float kCompleteImageHeight = 700;
constexpr float kCompleteDrinkY = 0.3f;
constexpr float kCompleteDrinkWidth = 520;
constexpr float kCompleteDrinkHeight = 170;
constexpr float kPanelWidth = 900;
constexpr float kDialogHeight = 1000;
constexpr float kNoInternetHeight = 700;
// The get-item card, from the top: its title, the item's preview, the watch-ad button.
// Two lines of a long translation ("¿Desbloquear este artículo?"), clear of the preview.
constexpr float kGetItemTitleY = 0.84f;
constexpr float kGetItemTitleHeight = 160;
constexpr float kGetItemPreviewY = 0.55f;
constexpr float kGetItemPreviewSize = 400;
constexpr float kGetItemWatchY = 0.18f;
constexpr float kGetItemWatchWidth = 680;  // "Watch ad" in any language beside the icon
constexpr float kGetItemWatchHeight = 170;
constexpr float kWatchIconRoom = 100;  // the play icon's width beyond the label's usual margin
constexpr float kDialogTitleFont = 64;
// The no-internet card, from the top: its title, the advice, the OK button.
constexpr float kOfflineTextWidth = 760;
constexpr float kOfflineTitleY = 0.72f;
constexpr float kOfflineTitleHeight = 130;
constexpr float kOfflineTitleFont = 60;
// Two lines of Arabic's tall script at the full size, between the title and the button.
constexpr float kOfflineAdviceY = 0.485f;
constexpr float kOfflineAdviceHeight = 190;
constexpr float kOfflineAdviceFont = 44;
constexpr float kOfflineOkY = 0.2f;
constexpr float kOfflineOkWidth = 420;
constexpr float kOfflineOkHeight = 160;
constexpr int kBackgroundCanvasOrder = -10;
constexpr int kGameplayCanvasOrder = 10;
constexpr int kNoInternetCanvasOrder = 100;
constexpr float kHandSize = 150;
// Below and right of the item's centre, pointing at it, and within the list's width: the list
// shows nothing of its items beyond its sides.
constexpr float kHandOffsetX = 30;
constexpr float kHandOffsetY = 70;

// The pointing hand that shows where to tap first.
teavora::engine::Prefab HandTemplate() {
    return teavora::engine::Prefab("hand", [](GameObject& root) {
        auto& rt = root.AddComponent<teavora::ui::RectTransform>();
        rt.anchoredPosition = {kHandOffsetX, -kHandOffsetY};
        rt.sizeDelta = {kHandSize, kHandSize};
        auto& image = root.AddComponent<teavora::ui::Image>();
        image.sprite = "hint_hand";
        image.raycastTarget = false;
        root.AddComponent<teavora::ui::Animator>();
    });
}

// The background behind the world.
void BuildBackground(UiFactory& ui, GameManager& gm) {
    GameObject& backCanvas = ui.Canvas("backgroundCanvas", kBackgroundCanvasOrder);
    gm.bgGamePlay = &ui.Background(backCanvas, "bgGamePlay", gm.listBgGamePlay.front());
}

// The screen's canvas and its UIManager, wired to the world; a full-screen touch area under the
// panels clears and restores the overlay.
UIManager& BuildCanvas(SceneContext& context, UiFactory& ui, GameManager& gm) {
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
    if (auto* physics = context.scene.FindService<teavora::physics::PhysicsWorld>()) {
        uim.gravityTarget = [physics](teavora::engine::Vector2 g) { physics->SetGravity(g); };
    }

    auto& touch = ui.Button(canvas, "screenTouch", RectSpec::Fill(), "");
    touch.AddListener([&uim] { uim.OnScreenTouch(); });
    context.controls.Add("screenTouch", touch);
    return uim;
}

// The drinking panel: back, and the buttons that open the two lists.
struct ListButtons {
    teavora::ui::Button& toppings;
    teavora::ui::Button& backgrounds;
};
ListButtons BuildDrinkingPanel(SceneContext& context, UiFactory& ui, UIManager& uim,
                               GameObject& safeArea) {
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
    return {toppingToggle, bgToggle};
}

// The step hint at the top of a panel. Its card reaches beyond the text's box, so two lines of
// a long translation keep clear of the card's edge (within the gap to the lists) and a line as
// wide as the box keeps clear of its round ends.
constexpr float kHintBackRoomX = 100;
constexpr float kHintBackRoomY = 20;
void Hint(UiFactory& ui, GameObject& panel, const char* labelId, const char* text) {
    // On a soft card of its own, so it reads over the window, the lamps and the shelf.
    ui.Image(panel, "hintBack",
             RectSpec::At(0.5f, kHintY, kHintWidth + kHintBackRoomX, kHintHeight + kHintBackRoomY),
             "hint_backdrop")
        .raycastTarget = false;
    ui.Label(panel, "hint", RectSpec::At(0.5f, kHintY, kHintWidth, kHintHeight), text, labelId,
             kHintFont);
}

// The DIY panels, each with its own back button and hint; the shaking panel's cup and counter;
// the completion panel's drink and its button. Shaking and the finished drink are steps of their
// own, over a veil: the empty glass, its straw and the scene behind would crowd the recipe's cup.
void BuildDiyPanels(SceneContext& context, UiFactory& ui, GameManager& gm, UIManager& uim,
                    GameObject& canvas, GameObject& safeArea) {
    // Returns the panel that the mode shows and hides, and sets `content` to where its controls go.
    auto diyPanel = [&](const char* name, const char* hintId, const char* hint, bool veiled,
                        GameObject*& content) -> GameObject& {
        GameObject* panel = nullptr;
        if (veiled) {
            const UiFactory::Stage stage = ui.VeiledStage(canvas, name);
            panel = &stage.veil;
            content = &stage.content;
        } else {
            panel = &ui.Panel(safeArea, name, RectSpec::Fill());
            content = panel;
        }
        context.Name(name, *panel);
        auto& back = ui.BackButton(*content, "back");
        context.controls.Add("UIManager.othersBack[" + std::to_string(uim.othersBack.size()) + "]",
                             back);
        uim.othersBack.push_back(&back);
        if (hint) Hint(ui, *content, hintId, hint);
        return *panel;
    };
    GameObject* content = nullptr;
    uim.uiSelectDIY = &diyPanel("uiSelectDIY", "select_base", "Pick your milk tea", false, content);
    uim.uiAddMilkTea = &diyPanel("uiAddMilkTea", "hold_to_pour", "Hold to pour", false, content);
    uim.uiAddTopping = &diyPanel("uiAddTopping", "add_toppings", "Add 15 toppings", false, content);
    uim.uiShakeDIY =
        &diyPanel("uiShakeDIY", "shake_to_mix", "Shake 3 times to mix!", true, content);
    GameObject& shaking = *content;
    uim.uiCompleteDIY =
        &diyPanel("uiCompleteDIY", "drink_ready", "Your drink is ready!", true, content);
    context.completeDIYContent = content;
    // Shaking: the recipe's cup closed with its lid jolts at every counted shake, under a counter.
    auto& shake = uim.uiShakeDIY->AddComponent<UIShakeDIY>();
    shake.gameManager = &gm;
    shake.shakesNeeded = UIManager::kShakesToComplete;
    shake.cup = &ui.Image(shaking, "shakeCup",
                          RectSpec::At(0.5f, kShakeCupY, kShakeCupWidth, kShakeCupHeight), "");
    shake.cup->raycastTarget = false;
    shake.cup->gameObject().AddComponent<teavora::ui::Animator>();
    shake.counter =
        &ui.Label(shaking, "shakeCounter",
                  RectSpec::At(0.5f, kShakeCounterY, kShakeCounterWidth, kShakeCounterHeight),
                  "0/3", "", kShakeCounterFont);
    shake.counter->bold = true;
    uim.shakeFeedback = &shake;
    uim.completeDIYimg = &ui.Image(
        *context.completeDIYContent, "completeDIYimg",
        RectSpec::At(0.5f, kCompleteImageY, kCompleteImageWidth, kCompleteImageHeight), "");
    uim.drinkComleteDIY =
        &ui.Button(*context.completeDIYContent, "drinkComleteDIY",
                   RectSpec::At(0.5f, kCompleteDrinkY, kCompleteDrinkWidth, kCompleteDrinkHeight),
                   "btn_primary", "Drink", "drink");
    context.controls.Add("UIManager.drinkComleteDIY", *uim.drinkComleteDIY);
}

// The panel after a drink is finished.
void BuildDonePanel(SceneContext& context, UiFactory& ui, UIManager& uim, GameObject& safeArea) {
    GameObject& done =
        context.Name("uiDoneDrink", ui.Panel(safeArea, "uiDoneDrink", RectSpec::Fill()));
    uim.uiDoneDrink = &done;
    Hint(ui, done, "shake_to_refill", "Shake to refill!");
}

// The topping and background lists, opened by the drinking panel's buttons; the topping step's
// hand points at the first topping.
void BuildLists(SceneContext& context, UiFactory& ui, UIManager& uim, GameObject& safeArea,
                const ListButtons& buttons) {
    ItemList toppings(ui, safeArea, "toppingView", ItemList::Side::Right,
                      context.data.toppings.size());
    ItemList backgrounds(ui, safeArea, "bgView", ItemList::Side::Left,
                         context.data.backgrounds.size());
    GameObject& toppingView = context.Name("toppingView", toppings.view());
    GameObject& bgView = context.Name("bgView", backgrounds.view());
    uim.toppingView = &toppingView;
    uim.bgView = &bgView;
    buttons.toppings.AddListener([&uim, &toppingView] { uim.ShowOrHideUI(toppingView); });
    buttons.backgrounds.AddListener([&uim, &bgView] { uim.ShowOrHideUI(bgView); });
    auto& modeNormal = uim.uiNormal->AddComponent<UIModeNormal>();
    modeNormal.toppingView = &toppingView;
    modeNormal.bgView = &bgView;
    context.controls.Add("toppingList", buttons.toppings);
    context.controls.Add("bgList", buttons.backgrounds);
    toppings.AddItems<ToppingItem>(context.controls, context.data.toppings, "ToppingItem",
                                   ItemList::Icon::Shape(kToppingIconSize));
    backgrounds.AddItems<BgItem>(context.controls, context.data.backgrounds, "BgItem",
                                 ItemList::Icon::FramedPicture());

    auto& addTopping = uim.uiAddTopping->AddComponent<UIAddTopping>();
    addTopping.toppingView = &toppingView;
    if (toppings.content().childCount() > 0) {
        addTopping.firstToppingItem = &toppings.content().child(0).transform();
    }
    addTopping.handPrefab = HandTemplate();
}

// The get-item panel: a preview and a rewarded ad to unlock.
void BuildGetItemDialog(SceneContext& context, UiFactory& ui, GameManager& gm, GameObject& canvas) {
    const auto getItemDialog = ui.ModalDialog(canvas, "uiGetItem", kPanelWidth, kDialogHeight);
    GameObject& getItem = context.Name("uiGetItem", getItemDialog.veil);
    GameObject& getDialog = getItemDialog.card;
    ui.Label(getDialog, "title",
             RectSpec::At(0.5f, kGetItemTitleY, UiFactory::kCardTitleWidth, kGetItemTitleHeight),
             "Unlock this item?", "unlock_title", kDialogTitleFont);
    gm.uiGetItem = &getItem;
    gm.imgGetItem = &ui.Image(
        getDialog, "imgGetItem",
        RectSpec::At(0.5f, kGetItemPreviewY, kGetItemPreviewSize, kGetItemPreviewSize), "");
    auto& watch =
        ui.Button(getDialog, "getItemWatch",
                  RectSpec::At(0.5f, kGetItemWatchY, kGetItemWatchWidth, kGetItemWatchHeight),
                  "btn_watch_ad", "Watch ad", "watch_ad");
    // The label sits right of the play icon at the pill's left end.
    if (auto* label = watch.gameObject().FindChild("label")) {
        auto* rt = label->GetComponent<teavora::ui::RectTransform>();
        rt->sizeDelta.x -= kWatchIconRoom;
        rt->anchoredPosition.x += kWatchIconRoom / 2;
    }
    watch.AddListener([&gm, &getItem] {
        getItem.SetActive(false);
        gm.ShowReward();
    });
    auto& close = ui.CornerClose(getDialog, "getItemClose");
    close.AddListener([&getItem] { getItem.SetActive(false); });
    context.controls.Add("getItemWatch", watch);
    context.controls.Add("getItemClose", close);
    getItem.SetActive(false);
}

// The no-internet panel, over everything.
void BuildNoInternetDialog(SceneContext& context, UiFactory& ui, GameManager& gm) {
    GameObject& offlineCanvas = ui.Canvas("noInternetCanvas", kNoInternetCanvasOrder);
    const auto offlinePanel =
        ui.ModalDialog(offlineCanvas, "uiNoInternet", kPanelWidth, kNoInternetHeight);
    GameObject& offline = context.Name("uiNoInternet", offlinePanel.veil);
    GameObject& offlineDialog = offlinePanel.card;
    ui.Label(offlineDialog, "title",
             RectSpec::At(0.5f, kOfflineTitleY, kOfflineTextWidth, kOfflineTitleHeight),
             "No internet connection", "no_internet_title", kOfflineTitleFont);
    ui.Label(offlineDialog, "text",
             RectSpec::At(0.5f, kOfflineAdviceY, kOfflineTextWidth, kOfflineAdviceHeight),
             "Please check your connection and try again.", "no_internet_text", kOfflineAdviceFont);
    auto& ok = ui.Button(offlineDialog, "ok",
                         RectSpec::At(0.5f, kOfflineOkY, kOfflineOkWidth, kOfflineOkHeight),
                         "btn_primary", "OK", "ok");
    ok.AddListener([&gm] { gm.OnClickOkNoInternet(); });
    context.controls.Add("noInternetOk", ok);
    gm.uiNoInternet = &offline;
    offline.SetActive(false);
}

}  // namespace

void GameplayScreenBuilder::Build(SceneContext& context) {
    UiFactory ui(context.scene);
    GameManager& gm = *context.gameManager;

    BuildBackground(ui, gm);
    UIManager& uim = BuildCanvas(context, ui, gm);
    GameObject& canvas = *gm.gamePlayCanvas;
    GameObject& overlay = context.Name("uiSafeArea", ui.SafePanel(canvas, "uiSafeArea"));
    uim.uiSafeArea = &overlay;
    GameObject& safeArea = ui.AboveBanner(overlay);

    const ListButtons listButtons = BuildDrinkingPanel(context, ui, uim, safeArea);
    BuildDiyPanels(context, ui, gm, uim, canvas, safeArea);
    BuildDonePanel(context, ui, uim, safeArea);
    BuildLists(context, ui, uim, safeArea, listButtons);
    BuildGetItemDialog(context, ui, gm, canvas);
    // The rating panel comes from RatingBuilder, last on this canvas so it lies over the rest.
    BuildNoInternetDialog(context, ui, gm);

    for (GameObject* panel : {uim.uiSelectDIY, uim.uiAddMilkTea, uim.uiAddTopping, uim.uiShakeDIY,
                              uim.uiCompleteDIY, uim.uiDoneDrink, uim.toppingView, uim.bgView}) {
        panel->SetActive(false);
    }
    canvas.SetActive(false);
}
