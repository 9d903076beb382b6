/*
 * Loads the saved recipes, shows each as a grid entry and writes the whole list back after an
 * addition or a deletion. The entries under menuDrinkTransform stand in the same order as
 * savedDrinks, which lets OnEnable refresh them by position. The chosen or new recipe travels in
 * gameManager->tempSaveDrink, and AddSavedDrink takes it from there. A deletion goes through
 * AskDelete, which parks weak references to recipe and entry, and then Delete, at once if there is
 * no dialog.
 */
#include "Scripts/UI/MenuSavedDrink.h"

#include <algorithm>

#include "Scripts/GameManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/BannerPlacement.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/Language.h"
#include "Scripts/UI/ReadingDirection.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

using teavora::engine::GameObject;
using teavora::platform::SettingsStore;

void MenuSavedDrink::Start() {
    auto& store = Service<SettingsStore>();
    // A value that is not text (a number, a blob written by hand) is as unreadable as text that
    // does not parse: either way it is kept, never overwritten by the next save.
    const std::optional<SettingsStore::Value> stored = store.Get(kKeySaveDrink);
    const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    const bool present = store.HasKey(kKeySaveDrink);
    // Empty text counts as an empty list, not as damage. A number under the key leaves text null
    // and savedDrinks unset, which leads to the rename below.
    if (present && !(text && text->empty())) {
        if (text) savedDrinks = SavedDrinkJson::Read(*text);
        if (!savedDrinks) {
            log().Error("The saved recipes cannot be read; they are kept under \"" +
                        std::string(kKeyUnreadable) + "\" and the list starts empty");
            store.RenameKey(kKeySaveDrink, kKeyUnreadable);
        }
    }
    back->AddListener([this] {
        // The screen change is left to the callback, while the banner is requested as soon as
        // ShowInterstitial returns.
        appLovin->ShowInterstitial("", [this] { BacktoMain(); });
        BannerPlacement::Show(BannerPlacement::kMenu);
    });
    if (confirmDelete) confirmDelete->AddListener([this] { Delete(); });
    if (cancelDelete) {
        cancelDelete->AddListener([this] {
            // Dropping both references leaves a later Delete nothing to act on.
            pendingDelete_.reset();
            pendingEntry_ = {};
            if (deleteDialog) deleteDialog->SetActive(false);
        });
    }
    addDrinkButton->AddListener([this] {
        appLovin->ShowInterstitial("", [this] { StartAddSavedDrink(); });
        BannerPlacement::Show(BannerPlacement::kDIY2);
    });
    // Runs before the early return so that an empty list still gets its message and content
    // height.
    LayOutEntries();
    if (!savedDrinks || savedDrinks->empty()) return;
    ShowCount();
    for (const auto& drink : *savedDrinks) SpawnNewSavedDrink(drink);
}

void MenuSavedDrink::OnEnable() {
    // The names follow a language applied while the list was away; entries and recipes are in
    // the same order.
    if (savedDrinks && menuDrinkTransform) {
        std::size_t index = 0;
        for (const auto& entry : menuDrinkTransform->gameObject().children()) {
            // A destroyed entry is skipped without advancing index: its recipe has already left
            // the list, and counting it would pair the later entries with the wrong recipes.
            if (entry->destroyed() || index >= savedDrinks->size()) continue;
            ShowEntryContents(*entry, *(*savedDrinks)[index++]);
        }
        LayOutEntries();  // and the rows their reading direction
    }
    BannerPlacement::Show(BannerPlacement::kDIY);
}

void MenuSavedDrink::ShowCount() {
    const std::size_t count = savedDrinks ? savedDrinks->size() : 0;
    textSaveDrinkCount->text = std::to_string(count) + kCapacitySuffix;
}

void MenuSavedDrink::Store() {
    Service<SettingsStore>().SetString(
        kKeySaveDrink, SavedDrinkJson::Write(savedDrinks.value_or(SavedDrinkList{})));
}

void MenuSavedDrink::SpawnNewSavedDrink(const std::shared_ptr<SavedDrink>& sd) {
    auto& entry = scene().Instantiate(savedDrinkPrefab, menuDrinkTransform->gameObject());
    ShowEntryContents(entry, *sd);
    // The listeners hold the recipe weakly, so a button does not keep a deleted one alive; a tap
    // after that locks null and returns.
    const std::weak_ptr<SavedDrink> recipe = sd;
    if (auto* button = entry.GetComponent<teavora::ui::Button>()) {
        button->AddListener([this, recipe] {
            auto drink = recipe.lock();
            if (!drink) return;
            // A recipe from a newer version may name a base this one lacks: the player stays on
            // this screen with every control.
            if (!gameManager->HasDrinkType(drink->milkTeaType)) {
                log().Error("Saved recipe: no drink type " + std::to_string(drink->milkTeaType));
                return;
            }
            // Set before the interstitial because StartDrinkFromSaved reads the recipe from here.
            gameManager->tempSaveDrink = drink;
            FirebaseManager::TrackEvent("DRINK_FROM_SAVED");
            appLovin->ShowInterstitial("", [this] { StartDrinkFromSaved(); });
            BannerPlacement::Show(BannerPlacement::kPlay);
        });
    }
    if (entry.childCount() > 0) {
        if (auto* remove = entry.child(0).GetComponent<teavora::ui::Button>()) {
            auto entryRef = entry.ref();
            remove->AddListener([this, recipe, entryRef] { AskDelete(recipe, entryRef); });
        }
    }
    LayOutEntries();
}

void MenuSavedDrink::ShowEntryContents(GameObject& entry, const SavedDrink& sd) {
    const auto& table = gameManager->listBoba;
    const bool known = gameManager->HasDrinkType(sd.milkTeaType);
    // Index 0 merely stands in for an unknown type; the picture and the name both test known
    // before using it.
    const auto base = static_cast<std::size_t>(known ? sd.milkTeaType : 0);
    if (auto* img = entry.GetComponent<teavora::ui::Image>(); img && known) {
        img->sprite = table[base].image;
    }
    // The delete button keeps to the picture's top corner at the end of the reading direction.
    const bool rightToLeft = ReadsRightToLeft(gameManager->curLanguage);
    if (entry.childCount() > 0) {
        auto* corner = entry.child(0).GetComponent<teavora::ui::RectTransform>();
        constexpr float kMiddle = 0.5f;
        // Mirrors only when the button is on the wrong side, so repeated refreshes do not flip it
        // back. An anchor at 1 stays there left to right and moves to 0 right to left.
        if (corner && (corner->anchorMin.x < kMiddle) != rightToLeft)
            ReadingDirection::Mirror(*corner);
    }
    if (entry.childCount() > kEntryToppings) {
        // One icon per topping kind, in recipe order, as many as there are slots.
        GameObject& row = entry.child(kEntryToppings);
        const std::vector<ItemSaved> none;
        const auto& items = sd.listItemSaved ? *sd.listItemSaved : none;
        std::size_t slot = 0;
        for (const ItemSaved& item : items) {
            if (slot >= row.childCount()) break;
            const auto id = static_cast<std::size_t>(item.itemId);
            // An unknown topping is skipped without using up a slot, so the shown icons stay side
            // by side.
            if (item.itemId < 0 || id >= gameManager->prefabTopping.size()) continue;
            auto& preview = scene().TemplateOf(gameManager->prefabTopping[id]);
            const auto* renderer = preview.GetComponent<teavora::ui::SpriteRenderer>();
            auto* icon = row.child(slot).GetComponent<teavora::ui::Image>();
            if (!renderer || !icon) continue;
            icon->sprite = renderer->sprite;
            row.child(slot).SetActive(true);
            ++slot;
        }
        // The shown icons are centred under the picture, the first at the reading side.
        const std::size_t shown = slot;
        const float side = rightToLeft ? -1.0f : 1.0f;
        for (std::size_t k = 0; k < row.childCount(); ++k) {
            if (k >= shown) {
                row.child(k).SetActive(false);
                continue;
            }
            // Three icons 40 wide sit at -40, 0 and 40, and two at -20 and 20; right to left the
            // signs turn, so the first of three is at 40. At least one icon is shown here, so
            // shown - 1 cannot wrap.
            if (auto* rt = row.child(k).GetComponent<teavora::ui::RectTransform>()) {
                rt->anchoredPosition.x =
                    side * (static_cast<float>(k) - static_cast<float>(shown - 1) / 2) *
                    rt->sizeDelta.x;
            }
        }
    }
    if (entry.childCount() > kEntryName) {
        if (auto* name = entry.child(kEntryName).GetComponent<teavora::ui::Text>()) {
            // An unknown type or a missing name clears the label, so no earlier text remains.
            name->text = known && base < baseNames.size() ? Language::TextFor(baseNames[base]) : "";
        }
    }
}

void MenuSavedDrink::LayOutEntries() {
    // A row fills from the reading side: from the right in a right-to-left language.
    const bool rightToLeft = ReadsRightToLeft(gameManager->curLanguage);
    // Counts placed entries only, so a destroyed one leaves no hole in the grid.
    int index = 0;
    for (const auto& entry : menuDrinkTransform->gameObject().children()) {
        if (entry->destroyed()) continue;
        auto* rt = entry->GetComponent<teavora::ui::RectTransform>();
        if (!rt) continue;
        // At least one column keeps the modulo and the division below defined.
        const int columns = std::max(1, entryColumns);
        const int fromReadingSide = index % columns;
        // With 3 columns, entry 3 opens row 1 in column 0, or in column 2 right to left.
        const float column =
            static_cast<float>(rightToLeft ? columns - 1 - fromReadingSide : fromReadingSide);
        const float row = static_cast<float>(index / columns);
        const float middle = static_cast<float>(columns - 1) / 2;
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        // With the default cell of 300 by 450 and gap of 30, x is -330, 0 or 330; y is -255 in the
        // first row and -735 in the second, negative because the anchor is the top edge.
        rt->anchoredPosition = {(column - middle) * (entryCell.x + entryGap),
                                -(entryGap + entryCell.y / 2 + row * (entryCell.y + entryGap))};
        ++index;
    }
    // The content grows with the rows so the list scrolls over them.
    const int columns = std::max(1, entryColumns);
    // Rounds up: 4 entries in 3 columns need 2 rows, which makes the content 2 * 480 + 30 = 990
    // high by default. An empty list leaves just the gap of 30.
    const int rows = (index + columns - 1) / columns;
    if (auto* content = menuDrinkTransform->gameObject().GetComponent<teavora::ui::RectTransform>())
        content->sizeDelta.y = static_cast<float>(rows) * (entryCell.y + entryGap) + entryGap;
    if (emptyMessage) emptyMessage->SetActive(index == 0);
}

void MenuSavedDrink::AskDelete(const std::weak_ptr<SavedDrink>& recipe,
                               teavora::engine::Ref<GameObject> entry) {
    pendingDelete_ = recipe;
    pendingEntry_ = std::move(entry);
    if (deleteDialog) {
        deleteDialog->SetActive(true);
    } else {
        Delete();
    }
}

void MenuSavedDrink::Delete() {
    if (deleteDialog) deleteDialog->SetActive(false);
    // The lock keeps the recipe alive through the erase. With nothing pending, or a recipe already
    // gone, only the dialog is hidden.
    const auto drink = pendingDelete_.lock();
    if (!drink) return;
    if (savedDrinks) {
        // Shared pointers compare by address, so of two recipes with equal contents just the
        // chosen one is removed.
        auto it = std::find(savedDrinks->begin(), savedDrinks->end(), drink);
        if (it != savedDrinks->end()) savedDrinks->erase(it);
    }
    ShowCount();
    Store();
    if (pendingEntry_) {
        // Gone at the end of the frame, but hidden and counted out now: the grid closes up at once.
        GameObject& entry = *pendingEntry_.get();
        entry.SetActive(false);
        scene().Destroy(entry);
    }
    pendingDelete_.reset();
    pendingEntry_ = {};
    LayOutEntries();
}

void MenuSavedDrink::AddSavedDrink() {
    const auto drink = gameManager->tempSaveDrink;
    if (!drink) {
        log().Error("AddSavedDrink: there is no recipe to save");
        return;
    }
    // The list is still unset after an absent, empty or unreadable store.
    if (!savedDrinks) savedDrinks.emplace();
    // The list shares this object with tempSaveDrink: a later change through that pointer shows in
    // the list too, but reaches the store only at the next Store.
    savedDrinks->push_back(drink);
    ShowCount();
    Store();
    SpawnNewSavedDrink(drink);
}

void MenuSavedDrink::StartDrinkFromSaved() {
    const auto drink = gameManager->tempSaveDrink;
    // Tested here as well as in the entry's listener, since this method is public and can be
    // called without it.
    if (!drink || !gameManager->HasDrinkType(drink->milkTeaType)) {
        log().Error("StartDrinkFromSaved: the recipe names no known drink type");
        return;
    }
    gameObject().SetActive(false);
    gameManager->DrinkDIYMode();
}

void MenuSavedDrink::BacktoMain() {
    menuCanvas->SetActive(true);
    gameObject().SetActive(false);
}

void MenuSavedDrink::StartAddSavedDrink() {
    FirebaseManager::TrackEvent("PLAY_DIY_STEP_2");
    // A new object, not a cleared one: tempSaveDrink may still point at a recipe in the list,
    // which clearing would wipe.
    gameManager->tempSaveDrink = std::make_shared<SavedDrink>();
    gameManager->startMode = Mode_SelectDIY;
    gamePlayCanvas->SetActive(true);
    gameObject().SetActive(false);
}
