#include "scene/ServicesBuilder.h"

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/Toast.h"
#include "Scripts/Services/WaitForInters.h"
#include "app/BuildSettings.h"

namespace {
std::string Text(const nlohmann::json& object, const char* key) {
    return object.is_object() ? object.value(key, std::string()) : std::string();
}

// The ad service's values in this scene: Admob serves every format; the IronSource side and
// the Applovin switches stay off. The build's live ids are placeholders, so this build loads
// the networks' published test units.
void SetAdsValues(AdsUtilities& ads, const teavora::app::BuildSettings* build) {
    ads.admob = true;
    ads.ironsource = false;
    ads.bannerAdmob = true;
    ads.intersAdmob = true;
    ads.rewardAdmob = true;
    ads.AOAAdmob = true;
    ads.isTestMode = true;
    if (!build) return;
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
    SetAdsValues(*context.ads, scene.FindService<teavora::app::BuildSettings>());
    context.firebase->adsUtilities = context.ads;

    auto& waitObject = scene.CreateObject("WaitForInters");
    waitObject.AddComponent<WaitForInters>();

    scene.CreateObject("Toast").AddComponent<Toast>();

    auto& audioObject = scene.CreateObject("AudioManager");
    context.audio = &audioObject.AddComponent<AudioManager>();
}
