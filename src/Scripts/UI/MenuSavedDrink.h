#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Services/LocalText.h"
#include "Scripts/UI/SavedDrink.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class GameManager;
class AdsUtilities;

// The DIY entry screen: the saved recipes with their counter, a new recipe, replaying and
// deleting one, and saving the recipe just made. The list is stored whole under "save_drink".
// Entries are laid out in a scrolling grid of thumbnails (the base's picture, the toppings and
// the base's name); a message stands in for an empty list, and a delete is confirmed first.
class MenuSavedDrink : public teavora::engine::Behaviour {
  public:
    using SavedDrink = ::SavedDrink;
    using ItemSaved = ::ItemSaved;

    static constexpr const char* kKeySaveDrink = "save_drink";
    // Where the stored text goes when it cannot be read, so a damaged list is never lost.
    static constexpr const char* kKeyUnreadable = "save_drink_unreadable";
    static constexpr const char* kCapacitySuffix = "/12";
    // The counter's capacity: the completion panel stops offering the save here.
    static constexpr std::size_t kCapacity = 12;

    teavora::engine::GameObject* menuCanvas = nullptr;
    teavora::engine::GameObject* gamePlayCanvas = nullptr;
    GameManager* gameManager = nullptr;
    AdsUtilities* appLovin = nullptr;
    teavora::engine::Transform* menuDrinkTransform = nullptr;
    teavora::ui::Button* addDrinkButton = nullptr;
    teavora::ui::Button* back = nullptr;
    teavora::engine::Prefab savedDrinkPrefab;
    teavora::ui::Text* textSaveDrinkCount = nullptr;
    std::optional<SavedDrinkList> savedDrinks;

    // The grid the entries are laid out in, inside `menuDrinkTransform` (its content rectangle,
    // anchored at the top): columns, the cell's size and the gap around cells, in canvas units.
    int entryColumns = 3;
    teavora::engine::Vector2 entryCell{300, 450};
    float entryGap = 30;
    // An entry's children after its delete button: the topping icons' row (its children are the
    // icon slots), the plate under the name and the name label; the names are the bases', by
    // drink type, in the applied language.
    static constexpr std::size_t kEntryToppings = 1;
    static constexpr std::size_t kEntryName = 3;
    std::vector<LocalText> baseNames;
    // Shown while the list holds no recipe.
    teavora::engine::GameObject* emptyMessage = nullptr;
    // Deleting asks once: the dialog and its two buttons.
    teavora::engine::GameObject* deleteDialog = nullptr;
    teavora::ui::Button* confirmDelete = nullptr;
    teavora::ui::Button* cancelDelete = nullptr;

    void AddSavedDrink();
    void StartDrinkFromSaved();
    void BacktoMain();
    void StartAddSavedDrink();
    // Whether the list holds its capacity.
    bool IsFull() const { return savedDrinks && savedDrinks->size() >= kCapacity; }

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void SpawnNewSavedDrink(const std::shared_ptr<SavedDrink>& sd);
    void ShowEntryContents(teavora::engine::GameObject& entry, const SavedDrink& sd);
    void AskDelete(const std::weak_ptr<SavedDrink>& recipe,
                   teavora::engine::Ref<teavora::engine::GameObject> entry);
    void Delete();
    void LayOutEntries();
    void Store();
    void ShowCount();

    std::weak_ptr<SavedDrink> pendingDelete_;
    teavora::engine::Ref<teavora::engine::GameObject> pendingEntry_;
};
