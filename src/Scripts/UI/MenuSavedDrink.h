#pragma once
#include <optional>

#include "Scripts/UI/SavedDrink.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class GameManager;
class AdsUtilities;

// The DIY entry screen: the saved recipes with their counter, a new recipe, replaying and
// deleting one, and saving the recipe just made. The list is stored whole under "save_drink".
class MenuSavedDrink : public teavora::engine::Behaviour {
  public:
    using SavedDrink = ::SavedDrink;
    using ItemSaved = ::ItemSaved;

    static constexpr const char* kKeySaveDrink = "save_drink";
    // Where the stored text goes when it cannot be read, so a damaged list is never lost.
    static constexpr const char* kKeyUnreadable = "save_drink_unreadable";
    static constexpr const char* kCapacitySuffix = "/12";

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

    void AddSavedDrink();
    void StartDrinkFromSaved();
    void BacktoMain();
    void StartAddSavedDrink();

  protected:
    void Start() override;

  private:
    void SpawnNewSavedDrink(const std::shared_ptr<SavedDrink>& sd);
    void Store();
    void ShowCount();
};
