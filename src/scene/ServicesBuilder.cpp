#include "scene/ServicesBuilder.h"

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/Toast.h"
#include "Scripts/Services/WaitForInters.h"

void ServicesBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    auto& firebaseObject = scene.CreateObject("FirebaseManager");
    context.firebase = &firebaseObject.AddComponent<FirebaseManager>();

    auto& adsObject = scene.CreateObject("AdsUtilities");
    context.ads = &adsObject.AddComponent<AdsUtilities>();
    context.firebase->adsUtilities = context.ads;

    auto& waitObject = scene.CreateObject("WaitForInters");
    waitObject.AddComponent<WaitForInters>();

    scene.CreateObject("Toast").AddComponent<Toast>();

    auto& audioObject = scene.CreateObject("AudioManager");
    context.audio = &audioObject.AddComponent<AudioManager>();
}
