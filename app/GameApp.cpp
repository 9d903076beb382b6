/*
 * Builds the whole game around one scene, takes it down again and reports its state as JSON.
 * Create loads the settings and catalog, makes the services, registers them with the scene, then
 * builds the game objects and loads the scene; later stages use what earlier ones made, so the
 * order matters. The destructor releases the parts that refer to the scene before the scene
 * itself. In between, SetScreen changes the app's screen record in place, and Dump, helped by
 * BannerJson and LoadingJson, gathers state from the services, the scene context and the game's
 * static members.
 */
#include "app/GameApp.h"

#include "AdsScripts/AdBase/BannerAdAdmob.h"
#include "AdsScripts/AdManager/BannerAdManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/WaterRotation.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/Language.h"
#include "Scripts/Services/LoadingUI.h"
#include "Scripts/UI/LoadingBar.h"
#include "Scripts/UI/MenuSavedDrink.h"
#include "Scripts/UI/SavedDrink.h"
#include "platform/ads/SimulatedBannerView.h"
#include "platform/audio/ClipSynthesis.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "scene/GameScene.h"

namespace teavora::app {

// Returns a game whose scene is already loaded, or nullptr with the reason in error. An early
// return destroys a half-built app, so the destructor has to cope with members that are still
// empty.
std::unique_ptr<GameApp> GameApp::Create(const GameConfig& config, std::string& error) {
    std::unique_ptr<GameApp> app(new GameApp(config));
    GameApp& a = *app;

    // The log comes first because the store, the sound, the scene and the attribution service are
    // all handed it below.
    a.log_ = std::make_unique<platform::DiagnosticLog>(config.dataDir, config.echoLog);
    a.build_ =
        BuildSettings::Load(config.assetsDir / "build_settings.json", config.buildSettings, error);
    if (!a.build_) return nullptr;
    a.data_ = SceneData::Load(config.assetsDir / "catalog.json", error);
    if (!a.data_) return nullptr;
    auto shipped = platform::Sandbox::ReadFile(config.assetsDir / "sandbox.json", error);
    if (!shipped) return nullptr;
    a.sandbox_ = platform::Sandbox(platform::Sandbox::Merge(std::move(*shipped), config.sandbox));
    // Read after the merge, so the run's own sandbox can decide whether the game starts with a
    // network; without the setting it does.
    a.network_.Set(a.sandbox_.Get<bool>("network", "reachable", true));

    a.store_ = platform::SettingsStore::Open(config.dataDir, *a.log_,
                                             config.throwawayData
                                                 ? platform::SettingsStore::Durability::Throwaway
                                                 : platform::SettingsStore::Durability::Kept);
    a.device_ = std::make_unique<platform::SimulatedAndroidDevice>(
        a.record_, a.build_->applicationIdentifier, a.build_->productName);
    a.device_->missingActivities =
        a.sandbox_.Get<std::vector<std::string>>("device", "missingActivities", {});

    // The game starts on silent clips of the right lengths. A run with no sound device hears
    // nothing and keeps them; one with a device gets the real clips from a worker as they are
    // made, so the first frame never waits for the synthesis.
    a.audioLibrary_ = std::make_unique<audio::AudioLibrary>(audio::AudioLibrary::Silent());
    // The output need not be open yet: the windowed run hands back an unopened one and starts
    // opening it only after its window is up.
    if (config.openSound) {
        a.audioOutput_ = config.openSound(*a.log_);
    } else {
        a.audioOutput_ = std::make_unique<audio::HeadlessAudioOutput>();
    }
    a.audio_ = std::make_unique<audio::AudioService>(*a.audioLibrary_, *a.audioOutput_, &a.record_,
                                                     *a.log_);
    if (config.openSound) {
        a.audio_->ReceiveClips(*a.audioLibrary_, std::make_unique<audio::ClipSynthesis>(
                                                     audio::AudioLibrary::Recipes()));
    }

    a.scene_ = std::make_unique<engine::Scene>(*a.log_, config.seed);
    engine::Scene& scene = *a.scene_;
    // Set before the services and game objects are made, so a date they read while starting is
    // already the simulated one.
    if (config.clock) scene.calendar().Simulate(*config.clock);
    // Most services from here on take the scene in their constructors, so they cannot be made
    // before it and the destructor drops them ahead of it.
    a.analytics_ = std::make_unique<platform::SimulatedAnalytics>(scene, a.sandbox_, a.record_,
                                                                  config.dataDir);
    a.remoteConfig_ =
        std::make_unique<platform::SimulatedRemoteConfig>(scene, a.sandbox_, a.network_);
    a.messaging_ = std::make_unique<platform::SimulatedMessaging>(scene, a.sandbox_);
    a.attribution_ =
        std::make_unique<platform::SimulatedAttribution>(*a.log_, a.record_, config.dataDir);
    a.review_ = std::make_unique<platform::SimulatedInAppReview>(scene, a.sandbox_, a.record_);
    a.consent_ = std::make_unique<platform::SimulatedConsentInformation>(
        scene, a.sandbox_, *a.store_, a.network_, a.record_);
    a.physics_ = std::make_unique<physics::PhysicsWorld>(scene);
    a.adStage_ = std::make_unique<ads::AdStage>(scene, a.record_);
    a.admob_ = std::make_unique<ads::SimulatedAdmob>(scene, a.sandbox_, a.network_, *a.adStage_);
    // Adaptive banners are sized for the safe area of this run's screen.
    a.admob_->SetScreenSizeDp(ads::AdStage::SafeWidthDp(config.screen),
                              ads::AdStage::SafeHeightDp(config.screen));
    a.ironSource_ =
        std::make_unique<ads::SimulatedIronSource>(scene, a.sandbox_, a.network_, *a.adStage_);
    // The sound service was made before the scene existed, so it is joined to it here.
    a.audio_->Attach(scene);

    // The template argument names the type a service is registered under, mostly an interface: the
    // simulated AdMob goes in as ads::Admob, so game code need not name the simulation.
    // Registration has to be finished before the scene is built and loaded.
    scene.Provide<engine::Logger>(*a.log_);
    scene.Provide<platform::SettingsStore>(*a.store_);
    scene.Provide<platform::DeviceRecord>(a.record_);
    scene.Provide<platform::Sandbox>(a.sandbox_);
    scene.Provide<platform::Reachability>(a.network_);
    scene.Provide<platform::Input>(a.input_);
    scene.Provide<platform::AndroidDevice>(*a.device_);
    scene.Provide<platform::Analytics>(*a.analytics_);
    scene.Provide<platform::RemoteConfig>(*a.remoteConfig_);
    scene.Provide<platform::Messaging>(*a.messaging_);
    scene.Provide<platform::Attribution>(*a.attribution_);
    scene.Provide<platform::InAppReview>(*a.review_);
    scene.Provide<platform::ConsentInformation>(*a.consent_);
    // The app's own copy is registered and not the caller's config, because SetScreen later writes
    // to this one.
    scene.Provide<ui::Screen>(a.config_.screen);
    scene.Provide<BuildSettings>(*a.build_);
    scene.Provide<ads::AdStage>(*a.adStage_);
    scene.Provide<ads::Admob>(*a.admob_);
    scene.Provide<ads::IronSource>(*a.ironSource_);
    // The hook outlives this function. That works because a refers to the heap object itself,
    // which stays where it is when the unique_ptr is returned.
    scene.AddFrameStartHook([&a] { a.input_.BeginFrame(); });

    a.context_ = GameScene::Build(scene, *a.data_);
    // The form exists only once the scene is built, and the consent service needs it before Load
    // starts the game.
    a.consent_->AttachForm(a.context_->consentForm);
    // Only a std::logic_error becomes the one-line error; any other kind of exception passes
    // through to the caller.
    try {
        scene.Load();
    } catch (const std::logic_error& e) {
        error = std::string("the game cannot start: ") + e.what();
        return nullptr;
    }
    return app;
}

// Also runs when Create gives up halfway; resetting an empty pointer does nothing. The log, the
// store, the device and the sound are not reset here, so they last until the members are
// destroyed, after the scene is gone.
GameApp::~GameApp() {
    // The scene goes first: its teardown resets the game's statics while the services it used
    // are still there; the services that hold the scene go before it (declared after it).
    // The ads the game holds go before the networks that handed them out.
    if (AdsUtilities::instance) AdsUtilities::instance->ReleaseAds();
    context_.reset();
    ironSource_.reset();
    admob_.reset();
    adStage_.reset();
    consent_.reset();
    review_.reset();
    attribution_.reset();
    messaging_.reset();
    remoteConfig_.reset();
    analytics_.reset();
    physics_.reset();
    scene_.reset();
}

// Gives JSON null when there is no current banner or it is not showing. Otherwise the state is
// "loading" until a simulated view is on screen, and a banner without such a view stays "loading"
// and has no "collapsible" or "expanded" key.
nlohmann::json GameApp::BannerJson() const {
    using Brisko::Scripts::BannerAdAdmob;
    const Brisko::Scripts::BannerAd* current = Brisko::Scripts::BannerAdManager::CurrentBanner;
    if (!current || !current->IsShowing()) return nullptr;
    const auto* admob = dynamic_cast<const BannerAdAdmob*>(current);
    // view() may be null as well: dynamic_cast of a null pointer gives null, so one test of view
    // below covers each case.
    const auto* view =
        admob ? dynamic_cast<const ads::SimulatedBannerView*>(admob->view()) : nullptr;
    std::string state = "loading";
    if (view && view->onScreen()) state = "shown";
    nlohmann::json out = {
        {"placement", current->Name()},
        {"state", state},
        {"unit", current->AdID()},
        {"position", current->Position() == Brisko::Scripts::BannerPosition::Top      ? "top"
                     : current->Position() == Brisko::Scripts::BannerPosition::Center ? "center"
                                                                                      : "bottom"}};
    if (view) {
        const auto& extras = view->lastRequest().extras;
        const auto it = extras.find(ads::AdRequest::kCollapsibleExtra);
        // Null means the last request did not ask for a collapsible banner. Both branches are
        // wrapped in json because nullptr and a string have no common type.
        out["collapsible"] =
            it == extras.end() ? nlohmann::json(nullptr) : nlohmann::json(it->second);
        // An expanded view counts only while it is on screen.
        out["expanded"] = view->onScreen() && view->expanded();
    }
    return out;
}

// Joins two sources: the popup held by AdsUtilities gives the flag, the bar and the percentage,
// and the loading canvas gives the text. If either is absent the whole result is null, not a
// partial object.
nlohmann::json GameApp::LoadingJson() const {
    const AdsUtilities* ads = AdsUtilities::instance;
    const LoadingUI* popup = ads ? ads->loading : nullptr;
    const engine::GameObject* canvas = context_->Named("loadingCanvas");
    const LoadingBar* screen = canvas ? canvas->GetComponent<LoadingBar>() : nullptr;
    if (!popup || !screen) return nullptr;
    return {{"isLoading", popup->isLoading},
            {"bar", popup->loadingBar->value()},
            {"percent", popup->percent->text},
            {"text", screen->loadingText->text}};
}

// Ignores an empty size, such as 0x0, and a screen equal to the present one, so a repeated call
// does not make the scene lay itself out again.
void GameApp::SetScreen(const ui::Screen& screen) {
    // A reference to the stored screen, so the comparison has to be finished before the assignment
    // below overwrites it.
    const ui::Screen& now = config_.screen;
    if (screen.width <= 0 || screen.height <= 0) return;
    if (screen.width == now.width && screen.height == now.height && screen.safeArea == now.safeArea)
        return;
    config_.screen = screen;  // the scene's Screen service, the renderer's and the routers' too
    // The ad network gets the new size before the scene is told, so a banner requested in answer
    // to ScreenChanged is sized for the new screen.
    admob_->SetScreenSizeDp(ads::AdStage::SafeWidthDp(screen), ads::AdStage::SafeHeightDp(screen));
    log_->Info("Screen: " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
    scene_->ScreenChanged();
}

// Reads state without changing it. The game manager and the water are used unchecked, so the built
// scene must hold both; parts that may be absent are dumped as null, an empty list or an empty
// object.
nlohmann::json GameApp::Dump() const {
    using nlohmann::json;
    const GameManager* gm = context_->gameManager;
    const WaterRotation* water = context_->waterRotation;
    json d;
    d["frame"] = scene_->time().frameCount;
    d["time"] = scene_->time().time;
    d["mode"] = static_cast<int>(gm->startMode);
    d["modeName"] = StartModeName(gm->startMode);

    json shown = json::array();
    for (const auto& [name, object] : context_->named) {
        // An object that is itself switched on but sits under an inactive parent is left out.
        if (object->activeInHierarchy()) shown.push_back(name);
    }
    d["shown"] = shown;
    d["settings"] = store_->ToJson();
    d["events"] = record_.events;
    d["log"] = log_->ToJson();

    int pieces = 0;
    if (gm->toppingContainer) {
        for (const auto& child : gm->toppingContainer->gameObject().children()) {
            // A destroyed child can still be in the list, so it is skipped: five children, two of
            // them destroyed, count as 3 pieces.
            if (!child->destroyed()) ++pieces;
        }
    }
    // The level is the raw local y of the water's mask and not a percentage.
    d["cup"] = {{"level", water->spriteMask->transform().localPosition().y},
                {"angle", water->transform().eulerZ()},
                {"pieces", pieces},
                {"readyToDrink", water->readyToDrink}};
    d["recipe"] = gm->tempSaveDrink ? SavedDrinkJson::ToJson(*gm->tempSaveDrink) : json(nullptr);
    const std::string stored = store_->GetString(MenuSavedDrink::kKeySaveDrink, "");
    // Parsed with exceptions off, so stored text that is malformed or not an array is dumped as an
    // empty list and does not stop the dump.
    const json savedList = json::parse(stored, nullptr, false);
    d["saved"] = savedList.is_array() ? savedList : json::array();
    const auto* savedScreen = context_->Named("uiSaveDrink");
    const auto* savedMenu = savedScreen ? savedScreen->GetComponent<MenuSavedDrink>() : nullptr;
    // Null when the saved-drink screen or its menu component is absent, which a reader can tell
    // apart from a counter with empty text.
    d["counterText"] = savedMenu ? json(savedMenu->textSaveDrinkCount->text) : json(nullptr);
    d["banner"] = BannerJson();
    d["ad"] = adStage_->AdJson();
    d["loading"] = LoadingJson();
    d["device"] = record_.ToJson();
    d["attribution"] = record_.attribution;
    const ui::Screen& screen = config_.screen;
    d["screen"] = {
        {"width", screen.width},
        {"height", screen.height},
        {"safeArea",
         {screen.safeArea.x, screen.safeArea.y, screen.safeArea.width, screen.safeArea.height}}};
    d["adsReady"] = adStage_->AdsReadyJson();
    // What the game set on the mediation network and asked of it, in order.
    d["ironSource"] = ironSource_->ToJson();

    json flags;
    flags["initComplete"] = FirebaseManager::initComplete.load();
    flags["fetchedComplete"] = FirebaseManager::fetchedComplete;
    flags["bannerHome"] = FirebaseManager::bannerHome;
    flags["outFromRate"] = AdsUtilities::outFromRate;
    flags["IsAdClicked"] = Brisko::Scripts::BannerAd::IsAdClicked;
    // The flags above are static and can be read at any time; these belong to the instance, so
    // without one their keys are missing altogether and not false.
    if (const AdsUtilities* ads = AdsUtilities::instance) {
        flags["firstOpen"] = ads->firstOpen;
        flags["isLoadingGame"] = ads->isLoadingGame;
        flags["noAds"] = ads->noAds;
        flags["showAOAFirstOpen"] = ads->showAOAFirstOpen;
        flags["isTestMode"] = ads->isTestMode;
        flags["cmp"] = ads->cmp;
        flags["SettingShowCMP"] = ads->SettingShowCMP;
        flags["desTimeWaitInters"] = ads->desTimeWaitInters;
        flags["admob"] = ads->admob;
        flags["ironsource"] = ads->ironsource;
        flags["freeReward"] = ads->freeReward;
        flags["loadAdsStarted"] = ads->loadAdsStarted;
        flags["waitForInters"] = ads->waitForInters;
        flags["isIntersShowing"] = ads->isIntersShowing;
        flags["isRewardShowing"] = ads->isRewardShowing;
        flags["isBannerShowing"] = ads->isBannerShowing;
        flags["isAOAShowing"] = ads->isAOAShowing;
        flags["AOAAdmob"] = ads->AOAAdmob;
        flags["limitTimeShowAOA"] = ads->limitTimeShowAOA;
        flags["limitTimeLoadAoA"] = ads->limitTimeLoadAoA;
        flags["rewardEarned"] = ads->rewardEarned;
        flags["clickedBanner"] = ads->clickedBanner;
        flags["retryAttempt"] = ads->retryAttempt;
        flags["CMP_ACCEPT"] = ads->CMP_ACCEPT();
    }
    d["flags"] = flags;
    d["language"] = static_cast<int>(gm->curLanguage);
    // Starts as an object, so with no Language the result is {} and not null. Labels are keyed by
    // labelId, and if two share one the later text replaces the earlier.
    json texts = json::object();
    if (const Language* language = Language::lan) {
        for (const auto* label : language->descriptions) texts[label->labelId] = label->text;
    }
    d["texts"] = texts;
    return d;
}

}  // namespace teavora::app
