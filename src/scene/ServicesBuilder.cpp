/*
 * Creates the scene objects for Firebase, ads, the interstitial wait, audio and toasts, and leaves
 * pointers to the Firebase, ad and audio components in the scene context. The ad service starts
 * from fixed defaults, which the build's switches and ids then overwrite; the banner placements
 * are filled from the result, so they come after it. The settings panel's builder dereferences the
 * context's audio pointer unchecked, so this has to run before it. Toasts only get a template
 * here, whose function builds the elements of a copy.
 */
#include "scene/ServicesBuilder.h"

#include <type_traits>

#include "AdsScripts/AdManager/BannerAdManager.h"
#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/BannerPlacement.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/Toast.h"
#include "Scripts/Services/WaitForInters.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/BuildSettings.h"
#include "platform/ui/Canvas.h"
#include "scene/UiFactory.h"

namespace {
constexpr int kAppOpenAdsPerDay = 5;
constexpr int kToastCanvasOrder = 200;  // over every screen and panel
constexpr float kToastY = 0.18f;
constexpr float kToastWidth = 860;
constexpr float kToastHeight = 150;
constexpr float kToastFontSize = 48;
const teavora::ui::Color kToastBackground = teavora::ui::Color::Rgb(0x2b1a10, 0.85f);
const teavora::ui::Color kToastText = teavora::ui::Color::Rgb(0xffffff);

// Empty when the section is not an object or lacks the key. The object check comes first because
// value() throws on any other JSON type.
std::string Text(const nlohmann::json& object, const char* key) {
    return object.is_object() ? object.value(key, std::string()) : std::string();
}

// Overwrites the field only when the named entry exists and has the matching JSON type; otherwise
// the default stays. With limitTimeShowAOA at 5, an entry of 3 makes it 3, while 3.5 or "3" leaves
// 5. A bool field takes only true or false, so 0 does not turn isTestMode off.
template <class T>
void Switch(const nlohmann::json& switches, const char* name, T& field) {
    const auto it = switches.find(name);
    if (it == switches.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else {
        if (it->is_number_integer()) field = it->get<T>();
    }
}

// The ad service's values in this scene. Without build settings: Admob serves every format, the
// IronSource side and the Applovin switches stay off, and the networks' published test units
// load (the build's live ids are placeholders). The build's "switches" set each by its name.
void SetAdsValues(AdsUtilities& ads, const teavora::services::BuildSettings* build) {
    ads.admob = true;
    ads.ironsource = false;
    ads.bannerAdmob = true;
    ads.intersAdmob = true;
    ads.rewardAdmob = true;
    ads.AOAAdmob = true;
    // App-open ads: at most five a day, none over the very first launch's loading screen.
    ads.limitTimeShowAOA = kAppOpenAdsPerDay;
    ads.showAOAFirstOpen = false;
    ads.isTestMode = true;
    // Without build settings, the ids and the switches not assigned above keep the values the
    // component was created with.
    if (!build) return;
    const nlohmann::json& s = build->switches;
    Switch(s, "admob", ads.admob);
    Switch(s, "ironsource", ads.ironsource);
    Switch(s, "bannerAdmob", ads.bannerAdmob);
    Switch(s, "intersAdmob", ads.intersAdmob);
    Switch(s, "rewardAdmob", ads.rewardAdmob);
    Switch(s, "AOAAdmob", ads.AOAAdmob);
    Switch(s, "bannerIrs", ads.bannerIrs);
    Switch(s, "intersIrs", ads.intersIrs);
    Switch(s, "rewardIrs", ads.rewardIrs);
    Switch(s, "intersAlv", ads.intersAlv);
    Switch(s, "rewardAlv", ads.rewardAlv);
    Switch(s, "noAds", ads.noAds);
    Switch(s, "isTestMode", ads.isTestMode);
    Switch(s, "freeReward", ads.freeReward);
    Switch(s, "showAOAFirstOpen", ads.showAOAFirstOpen);
    Switch(s, "limitTimeShowAOA", ads.limitTimeShowAOA);
    Switch(s, "desTimeWaitInters", ads.desTimeWaitInters);
    // Unlike the switches, the ids are assigned unconditionally: a key missing from the build
    // leaves an empty id, not the previous one.
    ads.adr_admobBannerId = Text(build->admob, "bannerId");
    ads.adr_admobIntersId = Text(build->admob, "interstitialId");
    ads.adr_admobNativeId = Text(build->admob, "nativeId");
    ads.adr_admobRewardedId = Text(build->admob, "rewardedId");
    ads.adr_admobAOAId = Text(build->admob, "appOpenId");
    ads.adr_irsSdkKey = Text(build->ironsource, "appKey");
}
}  // namespace

void ServicesBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    auto& firebaseObject = scene.CreateObject("FirebaseManager");
    context.firebase = &firebaseObject.AddComponent<FirebaseManager>();

    auto& adsObject = scene.CreateObject("AdsUtilities");
    context.ads = &adsObject.AddComponent<AdsUtilities>();
    // The lookup may give null, which selects the defaults alone. This must precede the loop
    // below, which reads the banner id set here.
    SetAdsValues(*context.ads, scene.FindService<teavora::services::BuildSettings>());
    // The banner placements, below the ad service: every screen's banner sits at the bottom,
    // the menus' open collapsible. Remote configuration may move each to another unit.
    auto& placements = scene.CreateObject("BannerAdManager", &adsObject)
                           .AddComponent<Brisko::Scripts::BannerAdManager>();
    using Brisko::Scripts::AdNetwork;
    using Brisko::Scripts::BannerPosition;
    // All placements start on the same banner unit; only the name and the collapsible flag differ.
    for (const auto& [name, collapsible] : BannerPlacement::kAll) {
        placements.listAdRequest.emplace_back(name, AdNetwork::Admob,
                                              context.ads->adr_admobBannerId,
                                              BannerPosition::Bottom, collapsible);
    }
    context.firebase->adsUtilities = context.ads;

    auto& waitObject = scene.CreateObject("WaitForInters");
    waitObject.AddComponent<WaitForInters>();

    auto& audioObject = scene.CreateObject("AudioManager");
    AudioManager& audio = audioObject.AddComponent<AudioManager>();
    context.audio = &audio;
    // With no audio service the clip list is left untouched, and the sources below are still
    // created.
    if (auto* layer = scene.FindService<teavora::audio::AudioService>()) {
        const auto& clips = layer->library().clips();
        audio.audioClips.assign(clips.begin(), clips.end());
    }
    audio.audioSound = &audioObject.AddComponent<teavora::audio::AudioSource>();
    audio.audioMusic = &audioObject.AddComponent<teavora::audio::AudioSource>();
    // Only the music source is flagged and looped; the sound source keeps its defaults.
    audio.audioMusic->music = true;
    audio.audioMusic->loop = true;
    audio.audioMusic->clip = AudioManager::kMusicClip;

    // Toasts: each copy is a label on its own canvas, placed under one toast layer.
    UiFactory ui(scene);
    auto& toastObject = scene.CreateObject("Toast");
    auto& toast = toastObject.AddComponent<Toast>();
    // The layer belongs to the scene, not to the local factory, so this pointer stays good after
    // Build returns.
    toast.parent = &ui.Canvas("toastLayer", kToastCanvasOrder).transform();
    // Captures nothing and makes its own factory from the copy's scene, since a copy can be built
    // after the local one is gone.
    toast.ToastPrefabs = teavora::engine::Prefab("toast", [](teavora::engine::GameObject& root) {
        UiFactory f(root.scene());
        root.AddComponent<teavora::ui::RectTransform>().Fill();
        root.AddComponent<teavora::ui::Canvas>().sortingOrder = kToastCanvasOrder;
        // The box is centred at 18% of the height: on the 1920-unit design screen that is about
        // 346 up, so it spans roughly 271 to 421.
        auto& box = f.Panel(root, "box", RectSpec::At(0.5f, kToastY, kToastWidth, kToastHeight),
                            "toast_box", kToastBackground);
        auto& label = f.Label(box, "text", RectSpec::Fill(), "", "", kToastFontSize);
        label.color = kToastText;
    });
}
