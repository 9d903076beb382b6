/*
 * Assembles the scene by running the builders one after another over a shared SceneContext. Each
 * builder leaves pointers and named objects in the context, and later steps pick them up, so the
 * order of the calls is part of the wiring. The services are required before any builder runs, and
 * a teardown hook puts the process-wide statics back when the scene goes. The caller owns the
 * returned context.
 */
#include "scene/GameScene.h"

#include "AdsScripts/AdManager/BannerAdManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/BgItem.h"
#include "Scripts/Gameplay/ToppingItem.h"
#include "Scripts/Gameplay/UIManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/Language.h"
#include "Scripts/Services/RateManager.h"
#include "Scripts/Services/SendMailClass.h"
#include "Scripts/Services/Toast.h"
#include "Scripts/Services/Vibrator.h"
#include "Scripts/Services/WaitForInters.h"
#include "Scripts/UI/ObjScaler.h"
#include "Scripts/UI/ScreenFade.h"
#include "platform/ads/Admob.h"
#include "platform/ads/IronSource.h"
#include "platform/input/Input.h"
#include "platform/net/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/services/AndroidDevice.h"
#include "platform/services/Attribution.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/DeviceRecord.h"
#include "platform/services/Messaging.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/SettingsStore.h"
#include "scene/ConsentFormBuilder.h"
#include "scene/ConsentStart.h"
#include "scene/GameplayScreenBuilder.h"
#include "scene/LanguageBuilder.h"
#include "scene/LoadingBuilder.h"
#include "scene/MenuBuilder.h"
#include "scene/RatingBuilder.h"
#include "scene/ServicesBuilder.h"
#include "scene/SettingsPanelBuilder.h"
#include "scene/UiFactory.h"
#include "scene/WorldBuilder.h"

std::unique_ptr<SceneContext> GameScene::Build(teavora::engine::Scene& scene,
                                               const SceneData& data) {
    auto context = std::make_unique<SceneContext>(scene, data);
    // The builders and behaviours work through statics that outlive a scene, so the reset is tied
    // to this scene's teardown from the outset.
    scene.AddTeardownHook(&GameScene::ResetStatics);
    RequireServices(scene);
    // Vibrator holds the device statically, not per scene, which is why ResetStatics binds it to
    // null again.
    Vibrator::Bind(scene.FindService<teavora::platform::AndroidDevice>());

    ServicesBuilder::Build(*context);
    // GameplayScreenBuilder dereferences gameManager, and also the waterRotation and maskDrink
    // pointers, so the manager and the world have to be in the context before it runs.
    context->gameManager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    WorldBuilder::Build(*context);
    GameplayScreenBuilder::Build(*context);
    SettingsPanelBuilder::Build(*context);
    RatingBuilder::Build(*context);

    MenuBuilder::Build(*context);
    ConsentFormBuilder::Build(*context);
    LanguageBuilder::Build(*context);  // it collects every translatable label built so far
    // The scene opens on the loading screen; the menu stays hidden until loading is done.
    LoadingBuilder::Build(*context);
    // uiManager exists only once GameplayScreenBuilder has run, and these two screens are looked
    // up by name, so the links are made here, after the screen builders.
    context->uiManager->uiSelectNomal = context->Named("uiSelectNomal");
    context->uiManager->uiSaveDrink = context->Named("uiSaveDrink");
    BuildScreenFade(*context);
    // After the ad service's own Start, which initialises the networks.
    scene.CreateObject("ConsentStart").AddComponent<ConsentStart>();
    return context;
}

void GameScene::BuildScreenFade(SceneContext& context) {
    constexpr int kFadeCanvasOrder = 90;  // over every screen, under the no-internet panel
    UiFactory ui(context.scene);
    auto& canvas = ui.Canvas("screenFade", kFadeCanvasOrder);
    // One image on the fade's own canvas serves all the screens. It takes no raycasts, so taps
    // still reach the buttons beneath it.
    auto& veil = canvas.AddComponent<teavora::ui::Image>();
    veil.sprite = "dim";
    veil.raycastTarget = false;
    auto& fade = canvas.AddComponent<ScreenFade>();
    fade.veil = &veil;
    for (const char* name :
         {"loadingCanvas", "menuCanvas", "uiSelectNomal", "uiSaveDrink", "gamePlayCanvas"}) {
        // A name the context does not know is left out, so the fade's list holds no null entries.
        if (auto* screen = context.Named(name)) fade.screens.push_back(screen);
    }
}

// A service that a behaviour cannot do without belongs in this list, so that its absence shows at
// load and not in the middle of play.
void GameScene::RequireServices(teavora::engine::Scene& scene) {
    scene.RequireService<teavora::platform::SettingsStore>();
    scene.RequireService<teavora::platform::Input>();
    scene.RequireService<teavora::platform::Reachability>();
    scene.RequireService<teavora::platform::DeviceRecord>();
    scene.RequireService<teavora::platform::AndroidDevice>();
    scene.RequireService<teavora::platform::Analytics>();
    scene.RequireService<teavora::platform::RemoteConfig>();
    scene.RequireService<teavora::platform::Messaging>();
    scene.RequireService<teavora::platform::Attribution>();
    scene.RequireService<teavora::ads::Admob>();
    scene.RequireService<teavora::ads::IronSource>();
    scene.RequireService<teavora::platform::ConsentInformation>();
}

// The instances point at objects of the scene being torn down, so they are cleared before another
// scene could read them. Flags and the current topping and background ids go back too, or the next
// scene would begin with the last one's choices. A new static that holds scene state needs its own
// line here.
void GameScene::ResetStatics() {
    GameManager::instance = nullptr;
    UIManager::instance = nullptr;
    WaterRotation::instance = nullptr;
    AdsUtilities::instance = nullptr;
    AdsUtilities::outFromRate = false;
    AdsUtilities::BannerManager = nullptr;
    Brisko::Scripts::BannerAdManager::CurrentBanner = nullptr;
    Brisko::Scripts::BannerAd::IsAdClicked = false;
    FirebaseManager::instance = nullptr;
    FirebaseManager::initComplete = false;
    FirebaseManager::fetchedComplete = false;
    FirebaseManager::bannerHome = false;
    AudioManager::Instance = nullptr;
    WaitForInters::instance = nullptr;
    Toast::insstance = nullptr;
    Language::lan = nullptr;
    WaitForInters::enable = false;
    ToppingItem::currentId = 0;
    BgItem::currentId = 0;
    Vibrator::Bind(nullptr);
    RateManager::rate = nullptr;
    SendMailClass::Bind(nullptr, "");
    ObjScaler::scaler = nullptr;
}
