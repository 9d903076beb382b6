/*
 * Runs the state of a drink from the first topping to the replay of a finished recipe. In
 * Mode_AddTopping, SpawnItem drops a piece and records it in tempSaveDrink until the cup is full,
 * then moves on to Mode_ShakeDIY; DrinkDIYMode later replays such a recipe through coroutines. The
 * get-item panel remembers one item and its kind, and a rewarded ad leads back to OnGetItem, which
 * unlocks it. Awake must run before other classes use the static instance, and it also restores
 * the counters and language that the setters store.
 */
#include "Scripts/GameManager.h"

#include <limits>

#include "Scripts/Gameplay/BgItem.h"
#include "Scripts/Gameplay/ToppingItem.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/engine/Scene.h"
#include "platform/net/Reachability.h"
#include "platform/services/AndroidDevice.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/SpriteRenderer.h"

using teavora::engine::Routine;
using teavora::engine::WaitForSeconds;
using teavora::platform::AndroidDevice;
using teavora::platform::SettingsStore;

GameManager* GameManager::instance = nullptr;

namespace {
constexpr const char* kKeyNumCupNormal = "num_cup_normal";
constexpr const char* kKeyNumCupDIY = "num_cup_diy";
constexpr const char* kKeyLanguage = "Language";
constexpr const char* kWifiSettingsAction = "android.settings.WIFI_SETTINGS";
constexpr const char* kDefaultCategory = "android.intent.category.DEFAULT";

template <class Table>
bool InRange(const Table& table, int index) {
    // The sign is tested first: cast to size_t, -1 would become a huge number rather than a
    // negative one.
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}
}  // namespace

const char* StartModeName(int mode) {
    // The order must follow the StartMode values, because the mode is the index: 4 gives
    // "Mode_Drink_Only". A new mode needs its name here and a larger kStartModeCount.
    static constexpr const char* kNames[kStartModeCount] = {
        "Mode_Normal",      "Mode_SelectDIY",  "Mode_AddMilkTea",
        "Mode_AddTopping",  "Mode_Drink_Only", "Mode_ShakeDIY",
        "Mode_CompleteDIY", "Mode_DoneDrink",  "Mode_DoneDrinkDIY"};
    return (mode >= 0 && mode < kStartModeCount) ? kNames[mode] : "";
}

// ---------------------------------------------------------------- properties

void GameManager::SetNumOfCupNormal(int value) {
    numOfCupNormal = value;
    Service<SettingsStore>().SetInt(kKeyNumCupNormal, value);
}

int GameManager::OneMoreCup(int count, std::string_view key) const {
    // Tested before adding, because signed overflow is undefined. This only computes the next
    // value; storing it is left to the caller and the setters.
    if (count < std::numeric_limits<int>::max()) return count + 1;
    log().Warning("Cup counter \"" + std::string(key) + "\" is at its largest value; kept there");
    return count;
}

void GameManager::SetNumOfCupDIY(int value) {
    numOfCupDIY = value;
    Service<SettingsStore>().SetInt(kKeyNumCupDIY, value);
}

void GameManager::SetCurrentLanguage(LanguageType value) {
    curLanguage = value;
    Service<SettingsStore>().SetInt(kKeyLanguage, value);
}

int GameManager::CountItemInTemptSavedDrink() const {
    // No recipe and a recipe without a list both count as empty.
    if (!tempSaveDrink || !tempSaveDrink->listItemSaved) return 0;
    int count = 0;
    // Adds up pieces, not kinds: entries of 3 and 4 pieces give 7.
    for (const ItemSaved& item : *tempSaveDrink->listItemSaved) count += item.itemCount;
    return count;
}

// ---------------------------------------------------------------- lifecycle

void GameManager::Awake() {
    instance = this;
    auto& store = Service<SettingsStore>();
    numOfCupNormal = store.GetInt(kKeyNumCupNormal, 0);
    numOfCupDIY = store.GetInt(kKeyNumCupDIY, 0);
    const int language = store.GetInt(kKeyLanguage, 0);
    // The stored number is checked before the cast, so a value outside the known languages falls
    // back to English.
    curLanguage = (language >= 0 && language < kLanguageCount) ? static_cast<LanguageType>(language)
                                                               : English;
}

bool GameManager::IsConnected() const {
    return Service<teavora::platform::Reachability>().IsReachable();
}

void GameManager::Update() {
    // The no-internet panel follows the connection within a frame.
    if (!uiNoInternet) return;
    const bool connected = IsConnected();
    // The panel's own state is compared first, so SetActive is called only when the connection
    // changes, not on every frame.
    if (!connected && !uiNoInternet->activeSelf()) {
        uiNoInternet->SetActive(true);
    } else if (connected && uiNoInternet->activeSelf()) {
        uiNoInternet->SetActive(false);
    }
}

void GameManager::OnClickOkNoInternet() {
    if (IsConnected()) {
        uiNoInternet->SetActive(false);
        return;
    }
    // Raised before the settings open; OpenWifiSetting lowers it again when StartActivity reports
    // failure.
    AdsUtilities::outFromRate = true;
    OpenWifiSetting();
}

// ---------------------------------------------------------------- starting a drink

void GameManager::InitGamePlay(int typeMilkTea) {
    // A bad type returns before anything is switched on, so the current screen and drink stay as
    // they were.
    if (!InRange(listBoba, typeMilkTea)) {
        log().Error("InitGamePlay: no drink type " + std::to_string(typeMilkTea));
        return;
    }
    const Bobaitem& item = listBoba[static_cast<std::size_t>(typeMilkTea)];
    if (!gamePlayCanvas->activeSelf()) gamePlayCanvas->SetActive(true);
    mainObject->SetActive(true);
    cup->SetActive(true);
    mainBobaImage->sprite = item.bobaData.bobaSprite;
    // The new data asset has to be in place before Initialize, and the animation is chosen last,
    // by a name that belongs to the new drink.
    botAnim->skeletonDataAsset = item.bobaData.botDataAsset;
    botAnim->Initialize(true);
    botAnim->UpdateOnce(0);
    botAnim->SetAnimationName(item.bobaData.bobaSprite);
}

bool GameManager::HasDrinkType(int type) const {
    return InRange(listBoba, type);
}

void GameManager::DrinkDIYMode() {
    if (!tempSaveDrink) {
        log().Error("DrinkDIYMode: there is no recipe to drink");
        return;
    }
    // Checked before anything changes, so a bad recipe leaves the player where they were.
    if (!HasDrinkType(tempSaveDrink->milkTeaType)) {
        log().Error("DrinkDIYMode: no drink type " + std::to_string(tempSaveDrink->milkTeaType));
        return;
    }
    startMode = Mode_Drink_Only;
    // Cannot be refused here: HasDrinkType above made the same range test.
    InitGamePlay(tempSaveDrink->milkTeaType);
    UIManager::instance->SetUIForMode();
    WaterRotation::instance->InitWaterManual();
    StartCoroutine(SpawnListItem());
}

Routine GameManager::SpawnListItem() {
    // Copy the entries: the recipe may be replaced while the replay runs.
    const std::vector<ItemSaved> items = (tempSaveDrink && tempSaveDrink->listItemSaved)
                                             ? *tempSaveDrink->listItemSaved
                                             : std::vector<ItemSaved>{};
    for (const ItemSaved& entry : items) {
        // Each kind runs in its own coroutine, so the kinds overlap instead of queueing. With two
        // kinds of 3 and 2 pieces, the first is due at about 0, 0.1 and 0.2 s and the second at
        // about 0.075 and 0.175 s.
        StartCoroutine(SpawnCoroutine(entry.itemId, entry.itemCount));
        co_await WaitForSeconds{kSpawnKindStagger};
    }
}

Routine GameManager::SpawnCoroutine(int id, int count) {
    // A count of zero or less drops nothing.
    for (int i = 0; i < count; ++i) {
        DropPiece(id);
        co_await WaitForSeconds{kSpawnInterval};
    }
}

// Drops pieces without recording them in the recipe or changing the mode, unlike the overload
// without arguments.
void GameManager::SpawnItem(int id, int count) {
    StartCoroutine(SpawnCoroutine(id, count));
}

void GameManager::DropPiece(int id) {
    // A replayed recipe may hold an id outside the table; that piece is logged and skipped, and
    // the replay goes on.
    if (!InRange(prefabTopping, id)) {
        log().Error("Drop: no topping " + std::to_string(id));
        return;
    }
    auto& piece = scene().Instantiate(prefabTopping[static_cast<std::size_t>(id)],
                                      toppingContainer->gameObject());
    const auto p1 = uiManager->dropPosition1->position();
    const auto p2 = uiManager->dropPosition2->position();
    // The markers may stand in either order: x values of 1.5 and -1.5 still give the range -1.5 to
    // 1.5. The height comes from the first marker alone.
    const float x = scene().random().Range(std::min(p1.x, p2.x), std::max(p1.x, p2.x));
    piece.transform().SetPosition({x, p1.y, 0});
}

void GameManager::SpawnItem() {
    const int id = ToppingItem::currentId;
    // Checked here as well as in DropPiece, which does not tell its caller about a bad id;
    // otherwise that id would be recorded in the recipe below.
    if (!InRange(prefabTopping, id)) {
        log().Error("SpawnItem: no topping " + std::to_string(id));
        return;
    }
    DropPiece(id);
    // In other modes the piece is only dropped; the recipe does not change.
    if (startMode != Mode_AddTopping) return;
    FirebaseManager::TrackEvent("PLAY_DIY_STEP_5");
    AddItemToTempSaveDrink(id);
    // Counted after recording, so the piece just dropped is included: with 14 recorded before,
    // this one makes 15 and ends the step. Later drops stop at the mode test above.
    if (CountItemInTemptSavedDrink() == kToppingsPerCup) {
        startMode = Mode_ShakeDIY;
        uiManager->SetUIForMode();
        waterRotation->ResetGameplay();
    }
}

// Keeps one entry per topping, in the order of first use: adding 2, 5, 2 gives topping 2 twice and
// topping 5 once. The id is not checked here, so callers must do it.
void GameManager::AddItemToTempSaveDrink(int itemID) {
    if (!tempSaveDrink) tempSaveDrink = std::make_shared<SavedDrink>();
    if (tempSaveDrink->listItemSaved) {
        for (ItemSaved& item : *tempSaveDrink->listItemSaved) {
            if (item.itemId == itemID) {
                item.itemCount += 1;
                return;
            }
        }
    } else {
        // The list must exist before the append below.
        tempSaveDrink->listItemSaved.emplace();
    }
    tempSaveDrink->listItemSaved->emplace_back(itemID, 1);
}

// ---------------------------------------------------------------- backgrounds and items

void GameManager::SetBackground(int id) {
    if (!InRange(listBgGamePlay, id)) {
        log().Error("SetBackground: no background " + std::to_string(id));
        return;
    }
    bgGamePlay->sprite = listBgGamePlay[static_cast<std::size_t>(id)];
}

void GameManager::SetBackgroundForInters() {
    // Reads the id when called, not when the tap was made, so the background tapped last is the
    // one applied.
    SetBackground(BgItem::currentId);
}

void GameManager::ShowUIGetItem(ToppingItem& item) {
    if (!InRange(prefabTopping, item.ID())) {
        log().Error("ShowUIGetItem: no topping " + std::to_string(item.ID()));
        return;
    }
    // Borrowed until the reward arrives, so the item must outlive the panel. The background
    // pointer is not cleared; typeGetItem decides which of the two counts.
    itemGet = &item;
    typeGetItem = GET_TOPPING;
    uiGetItem->SetActive(true);
    // The picture is read from the prefab's template, so no piece is dropped. Without a renderer
    // the panel keeps its previous picture.
    auto& preview = scene().TemplateOf(prefabTopping[static_cast<std::size_t>(item.ID())]);
    if (auto* renderer = preview.GetComponent<teavora::ui::SpriteRenderer>()) {
        imgGetItem->sprite = renderer->sprite;
    }
}

void GameManager::ShowUIGetItem(BgItem& item) {
    if (!InRange(listBgGamePlay, item.ID())) {
        log().Error("ShowUIGetItem: no background " + std::to_string(item.ID()));
        return;
    }
    itemBgGet = &item;
    typeGetItem = GET_BG;
    uiGetItem->SetActive(true);
    imgGetItem->sprite = listBgGamePlay[static_cast<std::size_t>(item.ID())];
}

void GameManager::ShowReward() {
    // The callback captures this object, which must still exist when the ad reports back. An ad
    // that earned nothing leaves the item locked.
    AdsUtilities::instance->ShowRewarded("", [this](bool isEarnedRewarded) {
        if (isEarnedRewarded) OnGetItem();
    });
}

void GameManager::OnGetItem() {
    // The kind is tested before the pointers, since an item of the other kind may still be
    // remembered from an earlier panel.
    if (typeGetItem == GET_BG) {
        if (itemBgGet) itemBgGet->EarnItem();
    } else if (itemGet) {
        itemGet->EarnItem();
    }
}

// ---------------------------------------------------------------- device shortcuts

void GameManager::OpenWifiSetting() {
    AndroidDevice* activity = scene().FindService<AndroidDevice>();
    if (!activity) {
        log().Warning("OpenWifiSetting: no Android activity");
        return;
    }
    AndroidDevice::Intent intent;
    intent.action = kWifiSettingsAction;
    intent.category = kDefaultCategory;
    intent.flags = AndroidDevice::kFlagActivityNewTask;
    // A phone without this settings screen must not take the frame down: the player stays on
    // the no-internet panel and can try again. They never left, so their next real return
    // from the background is not taken for a return from the settings.
    if (!activity->StartActivity(intent)) {
        log().Error(std::string("OpenWifiSetting: no activity for ") + kWifiSettingsAction);
        AdsUtilities::outFromRate = false;
    }
}

void GameManager::_ShowAndroidToastMessage(const std::string& message) {
    // Without an activity the toast is dropped.
    if (AndroidDevice* activity = scene().FindService<AndroidDevice>()) {
        activity->ShowNativeToast(message, AndroidDevice::kToastShort);
    }
}
