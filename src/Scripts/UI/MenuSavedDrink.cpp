#include "Scripts/UI/MenuSavedDrink.h"

#include <algorithm>

#include "Scripts/GameManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"

using teavora::platform::SettingsStore;

void MenuSavedDrink::Start() {
    auto& store = Service<SettingsStore>();
    const std::string text = store.GetString(kKeySaveDrink, "");
    if (!text.empty()) {
        savedDrinks = SavedDrinkJson::Read(text);
        if (!savedDrinks) {
            log().Error("The saved recipes cannot be read; they are kept under \"" +
                        std::string(kKeyUnreadable) + "\" and the list starts empty");
            store.SetString(kKeyUnreadable, text);
            store.DeleteKey(kKeySaveDrink);
        }
    }
    back->AddListener([this] { appLovin->ShowInterstitial("", [this] { BacktoMain(); }); });
    addDrinkButton->AddListener(
        [this] { appLovin->ShowInterstitial("", [this] { StartAddSavedDrink(); }); });
    if (!savedDrinks || savedDrinks->empty()) return;
    ShowCount();
    for (const auto& drink : *savedDrinks) SpawnNewSavedDrink(drink);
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
    const auto& table = gameManager->listBoba;
    if (auto* img = entry.GetComponent<teavora::ui::Image>();
        img && sd->milkTeaType >= 0 && static_cast<std::size_t>(sd->milkTeaType) < table.size()) {
        img->sprite = table[static_cast<std::size_t>(sd->milkTeaType)].image;
    }
    const std::weak_ptr<SavedDrink> recipe = sd;
    if (auto* button = entry.GetComponent<teavora::ui::Button>()) {
        button->AddListener([this, recipe] {
            auto drink = recipe.lock();
            if (!drink) return;
            gameManager->tempSaveDrink = drink;
            FirebaseManager::TrackEvent("DRINK_FROM_SAVED");
            appLovin->ShowInterstitial("", [this] { StartDrinkFromSaved(); });
        });
    }
    if (entry.childCount() > 0) {
        if (auto* remove = entry.child(0).GetComponent<teavora::ui::Button>()) {
            auto entryRef = entry.ref();
            remove->AddListener([this, recipe, entryRef] {
                if (savedDrinks) {
                    const auto drink = recipe.lock();
                    auto it = std::find(savedDrinks->begin(), savedDrinks->end(), drink);
                    if (it != savedDrinks->end()) savedDrinks->erase(it);
                }
                ShowCount();
                Store();
                if (entryRef) scene().Destroy(*entryRef.get());
            });
        }
    }
}

void MenuSavedDrink::AddSavedDrink() {
    const auto drink = gameManager->tempSaveDrink;
    if (!drink) {
        log().Error("AddSavedDrink: there is no recipe to save");
        return;
    }
    if (!savedDrinks) savedDrinks.emplace();
    savedDrinks->push_back(drink);
    ShowCount();
    Store();
    SpawnNewSavedDrink(drink);
}

void MenuSavedDrink::StartDrinkFromSaved() {
    gameObject().SetActive(false);
    gameManager->DrinkDIYMode();
}

void MenuSavedDrink::BacktoMain() {
    menuCanvas->SetActive(true);
    gameObject().SetActive(false);
}

void MenuSavedDrink::StartAddSavedDrink() {
    FirebaseManager::TrackEvent("PLAY_DIY_STEP_2");
    gameManager->tempSaveDrink = std::make_shared<SavedDrink>();
    gameManager->startMode = Mode_SelectDIY;
    gamePlayCanvas->SetActive(true);
    gameObject().SetActive(false);
}
