#include "scene/MenuBuilder.h"

#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/UI/BobaSelector.h"
#include "Scripts/UI/MainMenu.h"
#include "Scripts/UI/MenuDrinkDIY.h"
#include "Scripts/UI/MenuSavedDrink.h"
#include "Scripts/UI/ReadingDirection.h"
#include "Scripts/UI/UICompleteDIY.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScrollRect.h"
#include "scene/UiFactory.h"

using teavora::engine::GameObject;
using teavora::engine::Prefab;

namespace {

constexpr int kMenuCanvasOrder = 20;
constexpr float kTopBarY = 0.94f;
constexpr float kTitleWidth = 560;  // between the back button and the counter
constexpr float kEntryGap = 40;
// A saved recipe's thumbnail: the picture, its toppings' icons and its name under it.
constexpr float kEntryWidth = 290;
constexpr float kEntryPictureHeight = 330;
constexpr float kEntryIconSize = 64;
constexpr int kEntryIconSlots = 4;
// The name may take two lines at nearly its full size, also of Arabic's taller script (its line
// is twice a Latin one's), and reaches into the gaps on either side, half of each left clear.
constexpr float kEntryNameHeight = 150;
constexpr float kEntryNameFont = 38;
constexpr float kEntryCellGap = 40;  // clear of the delete button poking out of the corner
constexpr float kEntryNameWidth = kEntryWidth + kEntryCellGap / 2;
constexpr float kEntryNamePadding = 10;  // between the name and its plate's sides
constexpr float kDeleteSize = 84;
constexpr float kDeleteInset = 10;
constexpr float kSavedListWidth = 3 * kEntryWidth + 4 * kEntryCellGap;
// The list fills the screen between the top bar and the new-recipe button.
constexpr float kSavedListTopInset = 230;
constexpr float kSavedListBottomInset = 250;
constexpr float kAddButtonY = 120;  // above the screen's bottom (the banner band's top)
constexpr float kDeleteDialogWidth = 860;
constexpr float kDeleteDialogHeight = 620;
constexpr int kEntriesPerRow = 3;
constexpr float kBaseButtonSize = 200;
constexpr float kPickerWidth = 900;
constexpr float kPickerHeight = 1300;
constexpr float kPickerTitleY = 0.92f;
constexpr float kPickerTitleMargin = 50;
constexpr float kPickerTitleHeight = 150;
constexpr float kPickerGridY = 0.72f;
constexpr float kPickerOkY = 0.13f;  // clear of the card picture's shadow margin
constexpr float kSaveY = 0.16f;
// The drink's name on the carousel, between its picture and the drink button.
constexpr float kDrinkNameWidth = 960;  // the longest names keep their size on one line
constexpr float kDrinkNameHeight = 110;
constexpr float kDrinkNameFont = 64;
constexpr float kBadgeWidth = 760;
constexpr float kBadgeHeight = 150;
constexpr float kBadgeFont = 52;
// The menu's buttons, one under the other, as far apart whatever the screen's height.
constexpr float kMenuPlayY = 0.42f;
constexpr float kMenuButtonStep = 250;
// The carousel's drink stands on a stage of fixed height centred on the screen: from the bottom,
// the drink button, the drink's name, the picture and its tag over the picture's top.
constexpr float kStageHeight = 1420;
constexpr float kDrinkButtonY = 110;
constexpr float kDrinkNameY = 290;
constexpr float kDrinkImageBottom = 360;
constexpr float kDrinkImageWidth = 620;
constexpr float kDrinkImageHeight = 900;
constexpr float kTagY = kDrinkImageBottom + kDrinkImageHeight + 70;

// The main menu: the logo over the two buttons.
constexpr float kLogoY = 0.72f;
constexpr float kLogoWidth = 860;
constexpr float kLogoHeight = 460;
constexpr float kMenuButtonWidth = 640;
constexpr float kMenuButtonHeight = 200;
// The carousel's stage spans the design width; the arrows sit at its sides.
constexpr float kStageWidth = 1080;
constexpr float kTagWidth = 480;
constexpr float kTagHeight = 140;
// The tag's word, in the badge's room right of its icon (the badge art's proportions), white on
// its colour.
constexpr float kTagWordWidth = 310;
constexpr float kTagWordHeight = 100;
constexpr float kTagWordDx = 34;
constexpr float kTagWordDy = 6;
constexpr float kTagWordFont = 54;
constexpr float kArrowSize = 150;
constexpr float kArrowY = 0.55f;
constexpr float kPrevX = 0.1f;
constexpr float kNextX = 0.9f;
constexpr float kDrinkButtonWidth = 560;
constexpr float kDrinkButtonHeight = 190;
// The saved recipes' top bar: the title and the counter at the right.
constexpr float kTitleHeight = 140;
constexpr float kTitleFont = 72;
constexpr float kCounterWidth = 220;
constexpr float kCounterHeight = 120;
constexpr float kCounterInset = 140;  // the counter's centre from the right edge
constexpr float kCounterFont = 56;
constexpr float kEmptyMessageY = 0.55f;
constexpr float kEmptyMessageWidth = 860;
constexpr float kEmptyMessageHeight = 300;
constexpr float kEmptyMessageFont = 60;
constexpr float kEmptyMessagePadding = 50;  // between the message and its plate's sides
constexpr float kAddButtonWidth = 560;
constexpr float kAddButtonHeight = 180;
// The delete dialog: its question over the two answers side by side.
constexpr float kDeleteTitleY = 0.68f;
constexpr float kDeleteTitleWidth = 740;
constexpr float kDeleteTitleHeight = 200;
constexpr float kDeleteTitleFont = 64;
constexpr float kAnswerY = 0.22f;
constexpr float kConfirmX = 0.27f;
constexpr float kCancelX = 0.73f;
constexpr float kAnswerWidth = 340;
constexpr float kAnswerHeight = 150;
constexpr float kPickerOkWidth = 480;
constexpr float kPickerOkHeight = 180;
constexpr float kSaveWidth = 520;
constexpr float kSaveHeight = 160;

// One saved recipe: the base's picture that replays it, with a delete button as its first child,
// then the row of its toppings' icons and the base's name under the picture.
Prefab SavedEntryTemplate() {
    return Prefab("savedDrink", [](GameObject& root) {
        auto& rt = root.AddComponent<teavora::ui::RectTransform>();
        rt.sizeDelta = {kEntryWidth, kEntryPictureHeight};
        rt.pivot = {0.5f, 0.5f};
        root.AddComponent<teavora::ui::Image>().sprite = "saved_frame";
        root.AddComponent<teavora::ui::Button>();
        GameObject& remove = root.AddChild("delete");
        auto& removeRect = remove.AddComponent<teavora::ui::RectTransform>();
        removeRect.anchorMin = removeRect.anchorMax = {1, 1};
        removeRect.anchoredPosition = {-kDeleteInset, -kDeleteInset};
        removeRect.sizeDelta = {kDeleteSize, kDeleteSize};
        remove.AddComponent<teavora::ui::Image>().sprite = "btn_delete";
        remove.AddComponent<teavora::ui::Button>();

        GameObject& toppings = root.AddChild("toppings");
        auto& rowRect = toppings.AddComponent<teavora::ui::RectTransform>();
        rowRect.anchorMin = rowRect.anchorMax = {0.5f, 0};
        rowRect.anchoredPosition = {0, -kEntryIconSize / 2};
        rowRect.sizeDelta = {kEntryWidth, kEntryIconSize};
        for (int k = 0; k < kEntryIconSlots; ++k) {
            GameObject& slot = toppings.AddChild("topping" + std::to_string(k));
            auto& slotRect = slot.AddComponent<teavora::ui::RectTransform>();
            slotRect.anchoredPosition = {
                (static_cast<float>(k) - (kEntryIconSlots - 1) / 2.0f) * kEntryIconSize, 0};
            slotRect.sizeDelta = {kEntryIconSize, kEntryIconSize};
            auto& icon = slot.AddComponent<teavora::ui::Image>();
            icon.raycastTarget = false;
            slot.SetActive(false);
        }

        // The name on a soft plate, so it reads wherever the background's pearls lie.
        auto underIcons = [&root](const char* child, float width) -> GameObject& {
            GameObject& o = root.AddChild(child);
            auto& rect = o.AddComponent<teavora::ui::RectTransform>();
            rect.anchorMin = rect.anchorMax = {0.5f, 0};
            rect.anchoredPosition = {0, -kEntryIconSize - kEntryNameHeight / 2};
            rect.sizeDelta = {width, kEntryNameHeight};
            return o;
        };
        auto& plate = underIcons("plate", kEntryNameWidth).AddComponent<teavora::ui::Image>();
        plate.sprite = "name_plate";
        plate.raycastTarget = false;
        GameObject& name = underIcons("name", kEntryNameWidth - 2 * kEntryNamePadding);
        auto& label = name.AddComponent<teavora::ui::Text>();
        label.fontSize = kEntryNameFont;
    });
}

// The main menu: the logo, play and make-your-own.
MainMenu& BuildMainMenu(SceneContext& context, UiFactory& ui) {
    GameObject& menu = context.Name("menuCanvas", ui.Canvas("menuCanvas", kMenuCanvasOrder));
    ui.Background(menu, "background", "menu_background");
    GameObject& menuSafe = ui.AboveBanner(ui.SafePanel(menu, "safeArea"));
    ui.Image(menuSafe, "logo", RectSpec::At(0.5f, kLogoY, kLogoWidth, kLogoHeight), "logo");
    auto& mainMenu = menu.AddComponent<MainMenu>();
    mainMenu.appLovin = context.ads;
    mainMenu.btnPlay = &ui.Button(
        menuSafe, "btnPlay", RectSpec::At(0.5f, kMenuPlayY, kMenuButtonWidth, kMenuButtonHeight),
        "btn_primary", "Drink", "menu_drink");
    mainMenu.btnDIY = &ui.Button(
        menuSafe, "btnDIY",
        RectSpec::At(0.5f, kMenuPlayY, kMenuButtonWidth, kMenuButtonHeight, 0, -kMenuButtonStep),
        "btn_secondary", "Make your own", "menu_diy");
    context.controls.Add("MainMenu.btnPlay", *mainMenu.btnPlay);
    context.controls.Add("MainMenu.btnDIY", *mainMenu.btnDIY);
    return mainMenu;
}

// The Normal-mode carousel: one drink at a time on its stage, the arrows at its sides.
GameObject& BuildCarousel(SceneContext& context, UiFactory& ui, GameManager& gm, GameObject& menu) {
    GameObject& carousel =
        context.Name("uiSelectNomal", ui.Canvas("uiSelectNomal", kMenuCanvasOrder));
    ui.Background(carousel, "background", "menu_background");
    GameObject& carouselSafe = ui.AboveBanner(ui.SafePanel(carousel, "safeArea"));
    auto& selector = carousel.AddComponent<BobaSelector>();
    selector.appLovin = context.ads;
    selector.gameManager = &gm;
    selector.mainMenu = &menu;
    selector.back = &ui.BackButton(carouselSafe, "back");
    GameObject& stage =
        ui.Panel(carouselSafe, "stage", RectSpec::At(0.5f, 0.5f, kStageWidth, kStageHeight));
    selector.image = &ui.Image(stage, "image",
                               {{0.5f, 0},
                                {0.5f, 0},
                                {0.5f, 0},
                                {0, kDrinkImageBottom},
                                {kDrinkImageWidth, kDrinkImageHeight}},
                               "");
    selector.image->gameObject().AddComponent<teavora::ui::Animator>();
    selector.tag =
        &ui.Image(stage, "tag", RectSpec::At(0.5f, 0, kTagWidth, kTagHeight, 0, kTagY), "");
    selector.tagText =
        &ui.Label(selector.tag->gameObject(), "word",
                  RectSpec::At(0.5f, 0.5f, kTagWordWidth, kTagWordHeight, kTagWordDx, kTagWordDy),
                  "", "", kTagWordFont);
    selector.tagText->bold = true;
    selector.tagText->color = teavora::ui::Color::White();
    selector.nameText =
        &ui.Label(stage, "drinkName",
                  RectSpec::At(0.5f, 0, kDrinkNameWidth, kDrinkNameHeight, 0, kDrinkNameY), "", "",
                  kDrinkNameFont);
    selector.nameText->bold = true;
    for (const auto& drink : context.data.drinks) {
        selector.drinkNames.push_back({drink.label, drink.name});
        // The tag's picture names its word in the texts table.
        selector.tagNames.push_back({drink.tag, ""});
    }
    selector.prev = &ui.Button(carouselSafe, "prev",
                               RectSpec::At(kPrevX, kArrowY, kArrowSize, kArrowSize), "btn_prev");
    selector.next = &ui.Button(carouselSafe, "next",
                               RectSpec::At(kNextX, kArrowY, kArrowSize, kArrowSize), "btn_next");
    selector.drinkButton =
        &ui.Button(stage, "drinkButton",
                   RectSpec::At(0.5f, 0, kDrinkButtonWidth, kDrinkButtonHeight, 0, kDrinkButtonY),
                   "btn_primary", "Drink!", "drink_now");
    for (auto* b : {selector.prev, selector.next, selector.drinkButton})
        b->gameObject().AddComponent<teavora::ui::Animator>();
    context.controls.Add("BobaSelector.back", *selector.back);
    context.controls.Add("BobaSelector.prev", *selector.prev);
    context.controls.Add("BobaSelector.next", *selector.next);
    context.controls.Add("BobaSelector.drinkButton", *selector.drinkButton);
    carousel.SetActive(false);
    return carousel;
}

// Deleting a recipe asks once; its dialog lies over the whole screen.
void BuildDeleteDialog(SceneContext& context, UiFactory& ui, GameObject& saved,
                       MenuSavedDrink& savedMenu) {
    const auto deleteDialog =
        ui.ModalDialog(saved, "deleteDialog", kDeleteDialogWidth, kDeleteDialogHeight);
    ui.Label(deleteDialog.card, "title",
             RectSpec::At(0.5f, kDeleteTitleY, kDeleteTitleWidth, kDeleteTitleHeight),
             "Delete this recipe?", "delete_title", kDeleteTitleFont);
    savedMenu.confirmDelete =
        &ui.Button(deleteDialog.card, "confirmDelete",
                   RectSpec::At(kConfirmX, kAnswerY, kAnswerWidth, kAnswerHeight), "btn_primary",
                   "Delete", "delete");
    savedMenu.cancelDelete =
        &ui.Button(deleteDialog.card, "cancelDelete",
                   RectSpec::At(kCancelX, kAnswerY, kAnswerWidth, kAnswerHeight), "btn_secondary",
                   "Cancel", "cancel");
    savedMenu.deleteDialog = &context.Name("deleteDialog", deleteDialog.veil);
    deleteDialog.veil.SetActive(false);
}

// The saved recipes: the top bar, the scrolling grid of entries (or the empty list's message),
// the new-recipe button and the delete dialog.
MenuSavedDrink& BuildSavedRecipes(SceneContext& context, UiFactory& ui, GameManager& gm,
                                  GameObject& menu) {
    GameObject& saved = context.Name("uiSaveDrink", ui.Canvas("uiSaveDrink", kMenuCanvasOrder));
    ui.Background(saved, "background", "menu_background");
    GameObject& savedSafe = ui.AboveBanner(ui.SafePanel(saved, "safeArea"));
    auto& savedMenu = saved.AddComponent<MenuSavedDrink>();
    savedMenu.menuCanvas = &menu;
    savedMenu.gamePlayCanvas = gm.gamePlayCanvas;
    savedMenu.gameManager = &gm;
    savedMenu.appLovin = context.ads;
    savedMenu.back = &ui.BackButton(savedSafe, "back");
    ui.Label(savedSafe, "title", RectSpec::At(0.5f, kTopBarY, kTitleWidth, kTitleHeight),
             "My recipes", "my_recipes", kTitleFont);
    savedMenu.textSaveDrinkCount =
        &ui.Label(savedSafe, "counter",
                  RectSpec::At(1, kTopBarY, kCounterWidth, kCounterHeight, -kCounterInset, 0),
                  "0/12", "", kCounterFont);
    GameObject& list = ui.Panel(savedSafe, "list",
                                {{0.5f, 0},
                                 {0.5f, 1},
                                 {0.5f, 0.5f},
                                 {0, (kSavedListBottomInset - kSavedListTopInset) / 2},
                                 {kSavedListWidth, -(kSavedListBottomInset + kSavedListTopInset)}});
    list.AddComponent<teavora::ui::ScrollRect>();
    // The entries live in the list's content, anchored at its top; it grows with the rows.
    GameObject& content =
        ui.Panel(list, "content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kSavedListWidth, 0}});
    savedMenu.menuDrinkTransform = &content.transform();
    savedMenu.savedDrinkPrefab = SavedEntryTemplate();
    savedMenu.entryColumns = kEntriesPerRow;
    savedMenu.entryCell = {kEntryWidth, kEntryPictureHeight + kEntryIconSize + kEntryNameHeight};
    savedMenu.entryGap = kEntryCellGap;
    for (const auto& drink : context.data.drinks)
        savedMenu.baseNames.push_back({drink.label, drink.name});
    // The empty list's message, on a plate that keeps it clear of the background's pearls.
    GameObject& emptyPlate = ui.Panel(
        savedSafe, "emptyMessage",
        RectSpec::At(0.5f, kEmptyMessageY, kEmptyMessageWidth, kEmptyMessageHeight), "name_plate");
    emptyPlate.GetComponent<teavora::ui::Image>()->raycastTarget = false;
    ui.Label(emptyPlate, "text",
             {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * kEmptyMessagePadding, 0}},
             "No recipes yet. Make your first one!", "no_recipes", kEmptyMessageFont);
    savedMenu.emptyMessage = &context.Name("emptyMessage", emptyPlate);

    savedMenu.addDrinkButton =
        &ui.Button(savedSafe, "addDrinkButton",
                   RectSpec::At(0.5f, 0, kAddButtonWidth, kAddButtonHeight, 0, kAddButtonY),
                   "btn_primary", "New recipe", "new_recipe");
    BuildDeleteDialog(context, ui, saved, savedMenu);
    context.controls.Add("MenuSavedDrink.confirmDelete", *savedMenu.confirmDelete);
    context.controls.Add("MenuSavedDrink.cancelDelete", *savedMenu.cancelDelete);
    context.controls.Add("MenuSavedDrink.back", *savedMenu.back);
    context.controls.Add("MenuSavedDrink.addDrinkButton", *savedMenu.addDrinkButton);
    auto entryButton = [&content](int index, bool remove) -> teavora::ui::Button* {
        int live = 0;
        for (const auto& entry : content.children()) {
            if (entry->destroyed()) continue;
            if (live++ != index) continue;
            GameObject& target = remove ? entry->child(0) : *entry;
            return target.GetComponent<teavora::ui::Button>();
        }
        return nullptr;
    };
    context.controls.AddResolver("saved[]", [entryButton](int i) { return entryButton(i, false); });
    context.controls.AddResolver("saved[].delete",
                                 [entryButton](int i) { return entryButton(i, true); });
    saved.SetActive(false);
    return savedMenu;
}

// The DIY base picker, on the gameplay screen's base-picker panel: the bases on a card over the
// gameplay screen, with the panel's hint as its title.
void BuildBasePicker(SceneContext& context, UiFactory& ui, GameManager& gm, UIManager& uim) {
    GameObject& picker = *uim.uiSelectDIY;
    auto& bases = picker.AddComponent<MenuDrinkDIY>();
    bases.gameManager = &gm;
    bases.uiManager = &uim;
    bases.appLovin = context.ads;
    GameObject& card =
        ui.Panel(picker, "card", RectSpec::At(0.5f, 0.5f, kPickerWidth, kPickerHeight), "dialog");
    if (GameObject* hint = picker.FindChild("hint")) {
        hint->SetParent(&card);
        if (auto* rt = hint->GetComponent<teavora::ui::RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0.5f, kPickerTitleY};
            rt->sizeDelta = {kPickerWidth - 2 * kPickerTitleMargin, kPickerTitleHeight};
        }
    }
    // The card is the title's backing here: the hint's own goes.
    if (GameObject* hintBack = picker.FindChild("hintBack")) context.scene.Destroy(*hintBack);
    // The bases fill their rows from the reading side: from the right in a right-to-left language.
    auto& direction = picker.AddComponent<ReadingDirection>();
    const std::size_t count = gm.listBoba.size();
    for (std::size_t k = 0; k < count; ++k) {
        const float column = static_cast<float>(k % kEntriesPerRow);
        const float row = static_cast<float>(k / kEntriesPerRow);
        auto& button = ui.Button(card, "base" + std::to_string(k),
                                 RectSpec::At(0.5f, kPickerGridY, kBaseButtonSize, kBaseButtonSize,
                                              (column - 1) * (kBaseButtonSize + kEntryGap),
                                              -row * (kBaseButtonSize + kEntryGap)),
                                 "");
        UiFactory::Clicks(button);  // its picture is the base's, set by the picker
        ui.Panel(button.gameObject(), "marker", RectSpec::Fill(), "selection_marker")
            .SetActive(false);
        bases.listItemButton.push_back(&button);
        direction.mirrored.push_back(
            button.gameObject().GetComponent<teavora::ui::RectTransform>());
        context.controls.Add("MenuDrinkDIY.listItemButton[" + std::to_string(k) + "]", button);
    }
    bases.okButton = &ui.Button(card, "okButton",
                                RectSpec::At(0.5f, kPickerOkY, kPickerOkWidth, kPickerOkHeight),
                                "btn_primary", "OK", "ok");
    context.controls.Add("MenuDrinkDIY.okButton", *bases.okButton);
}

// Saving the finished recipe, once, on the completion panel; a label confirms it, or says the
// list is full.
void BuildSaveOnCompletion(SceneContext& context, UiFactory& ui, UIManager& uim,
                           MenuSavedDrink& savedMenu) {
    GameObject& complete = *context.completeDIYContent;
    auto& save = ui.Button(complete, "save", RectSpec::At(0.5f, kSaveY, kSaveWidth, kSaveHeight),
                           "btn_secondary", "Save recipe", "save_recipe");
    auto& saveState = uim.uiCompleteDIY->AddComponent<UICompleteDIY>();
    saveState.menuSavedDrink = &savedMenu;
    saveState.saveButton = &save;
    // The confirmation and the full-list note: a white label on a dark badge where the button was.
    auto badge = [&](const char* name, const char* text, const char* labelId) -> GameObject& {
        GameObject& panel = context.Name(
            name, ui.Panel(complete, name, RectSpec::At(0.5f, kSaveY, kBadgeWidth, kBadgeHeight),
                           "toast_box"));
        ui.Label(panel, "label", RectSpec::Fill(), text, labelId, kBadgeFont).color =
            teavora::ui::Color::White();
        return panel;
    };
    saveState.savedLabel = &badge("recipeSaved", "Recipe saved!", "recipe_saved");
    saveState.fullLabel = &badge("recipesFull", "Your recipe list is full", "recipes_full");
    saveState.savedLabel->SetActive(false);
    saveState.fullLabel->SetActive(false);
    context.controls.Add("save", save);
}

}  // namespace

void MenuBuilder::Build(SceneContext& context) {
    UiFactory ui(context.scene);
    GameManager& gm = *context.gameManager;
    UIManager& uim = *context.uiManager;

    MainMenu& mainMenu = BuildMainMenu(context, ui);
    GameObject& menu = mainMenu.gameObject();
    GameObject& carousel = BuildCarousel(context, ui, gm, menu);
    MenuSavedDrink& savedMenu = BuildSavedRecipes(context, ui, gm, menu);
    BuildBasePicker(context, ui, gm, uim);
    BuildSaveOnCompletion(context, ui, uim, savedMenu);

    mainMenu.selectMilkTeaNomal = &carousel;
    mainMenu.savedDrinkDIY = &savedMenu.gameObject();
    menu.SetActive(false);
}
