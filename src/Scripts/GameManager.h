#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Services/LanguageType.h"
#include "Scripts/UI/SavedDrink.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

class UIManager;
class WaterRotation;
class ToppingItem;
class BgItem;

// The gameplay mode: which step of a drink the player is at.
enum StartMode : int {
    Mode_Normal = 0,
    Mode_SelectDIY = 1,
    Mode_AddMilkTea = 2,
    Mode_AddTopping = 3,
    Mode_Drink_Only = 4,
    Mode_ShakeDIY = 5,
    Mode_CompleteDIY = 6,
    Mode_DoneDrink = 7,
    Mode_DoneDrinkDIY = 8,
};
inline constexpr int kStartModeCount = 9;
const char* StartModeName(int mode);

// Which kind of item the get-item panel is unlocking.
enum TypeGetItem : int { GET_TOPPING = 0, GET_BG = 1 };

// The game state of the drink simulation: the mode machine, the drink-type table, the recipe in
// progress, the cup counters, and dropping toppings into the cup.
class GameManager : public teavora::engine::Behaviour {
  public:
    // One drink type: its pictures in the pickers and what is drawn in the cup.
    struct Bobaitem {
        struct BobaData {
            std::string bobaSprite;    // the drink in the cup; also its animation's name
            std::string botDataAsset;  // the animated layer drawn with it
        };
        std::string image;
        std::string tag;
        BobaData bobaData;
    };

    static constexpr int kToppingsPerCup = 15;
    static constexpr double kSpawnInterval = 0.1;       // between pieces of one kind in a replay
    static constexpr double kSpawnKindStagger = 0.075;  // between the kinds of a replay

    static GameManager* instance;

    LanguageType curLanguage = English;
    UIManager* uiManager = nullptr;
    WaterRotation* waterRotation = nullptr;
    std::vector<Bobaitem> listBoba;
    std::vector<std::string> listBgGamePlay;
    std::vector<teavora::engine::Prefab> prefabTopping;
    teavora::engine::Transform* toppingContainer = nullptr;
    std::shared_ptr<SavedDrink> tempSaveDrink;
    StartMode startMode = Mode_Normal;
    teavora::ui::SpriteRenderer* mainBobaImage = nullptr;
    teavora::anim::SkeletonAnimation* botAnim = nullptr;
    teavora::engine::GameObject* gamePlayCanvas = nullptr;
    teavora::engine::GameObject* mainObject = nullptr;
    teavora::engine::GameObject* cup = nullptr;
    teavora::ui::Image* bgGamePlay = nullptr;
    teavora::engine::GameObject* uiGetItem = nullptr;
    teavora::engine::GameObject* uiNoInternet = nullptr;
    teavora::ui::Image* imgGetItem = nullptr;
    ToppingItem* itemGet = nullptr;
    BgItem* itemBgGet = nullptr;
    TypeGetItem typeGetItem = GET_TOPPING;
    int numOfCupNormal = 0;
    int numOfCupDIY = 0;

    int NumOfCupNormal() const { return numOfCupNormal; }
    void SetNumOfCupNormal(int value);
    int NumOfCupDIY() const { return numOfCupDIY; }
    void SetNumOfCupDIY(int value);
    // The counter after one more cup: held at its largest value (and logged) rather than
    // wrapped to a negative count. `key` names the counter in the log line.
    int OneMoreCup(int count, std::string_view key) const;
    LanguageType CurrentLanguage() const { return curLanguage; }
    void SetCurrentLanguage(LanguageType value);
    int CountItemInTemptSavedDrink() const;

    void InitGamePlay(int typeMilkTea);
    // Whether `listBoba` has drink type `type` (a stored recipe may name one it has not).
    bool HasDrinkType(int type) const;
    void DrinkDIYMode();
    void SpawnItem();
    void SpawnItem(int id, int count);
    void AddItemToTempSaveDrink(int itemID);
    void SetBackground(int id);
    void SetBackgroundForInters();
    void ShowUIGetItem(ToppingItem& item);
    void ShowUIGetItem(BgItem& item);
    void ShowReward();
    void OnGetItem();
    void OnClickOkNoInternet();
    void OpenWifiSetting();

  protected:
    void Awake() override;
    void Update() override;

  private:
    teavora::engine::Routine SpawnListItem();
    teavora::engine::Routine SpawnCoroutine(int id, int count);
    void DropPiece(int id);
    bool IsConnected() const;
    void _ShowAndroidToastMessage(const std::string& message);
};
