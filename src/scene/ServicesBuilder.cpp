#include "scene/ServicesBuilder.h"

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/Toast.h"
#include "Scripts/Services/WaitForInters.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "scene/UiFactory.h"

namespace {
constexpr int kToastCanvasOrder = 200;  // over every screen and panel
constexpr float kToastY = 0.18f;
constexpr float kToastWidth = 860;
constexpr float kToastHeight = 150;
constexpr float kToastFontSize = 48;
const teavora::ui::Color kToastBackground = teavora::ui::Color::Rgb(0x2b1a10, 0.85f);
const teavora::ui::Color kToastText = teavora::ui::Color::Rgb(0xffffff);
}  // namespace

void ServicesBuilder::Build(SceneContext& context) {
    auto& scene = context.scene;
    auto& firebaseObject = scene.CreateObject("FirebaseManager");
    context.firebase = &firebaseObject.AddComponent<FirebaseManager>();

    auto& adsObject = scene.CreateObject("AdsUtilities");
    context.ads = &adsObject.AddComponent<AdsUtilities>();
    context.firebase->adsUtilities = context.ads;

    auto& waitObject = scene.CreateObject("WaitForInters");
    waitObject.AddComponent<WaitForInters>();

    auto& audioObject = scene.CreateObject("AudioManager");
    AudioManager& audio = audioObject.AddComponent<AudioManager>();
    context.audio = &audio;
    if (auto* layer = scene.FindService<teavora::audio::AudioService>()) {
        const auto& clips = layer->library().clips();
        audio.audioClips.assign(clips.begin(), clips.end());
    }
    audio.audioSound = &audioObject.AddComponent<teavora::audio::AudioSource>();
    audio.audioMusic = &audioObject.AddComponent<teavora::audio::AudioSource>();
    audio.audioMusic->music = true;
    audio.audioMusic->loop = true;
    audio.audioMusic->clip = AudioManager::kMusicClip;

    // Toasts: each copy is a label on its own canvas, placed under one toast layer.
    UiFactory ui(scene);
    auto& toastObject = scene.CreateObject("Toast");
    auto& toast = toastObject.AddComponent<Toast>();
    toast.parent = &ui.Canvas("toastLayer", kToastCanvasOrder).transform();
    toast.ToastPrefabs = teavora::engine::Prefab("toast", [](teavora::engine::GameObject& root) {
        UiFactory f(root.scene());
        root.AddComponent<teavora::ui::RectTransform>().Fill();
        root.AddComponent<teavora::ui::Canvas>().sortingOrder = kToastCanvasOrder;
        auto& box = f.Panel(root, "box", RectSpec::At(0.5f, kToastY, kToastWidth, kToastHeight),
                            "toast_box", kToastBackground);
        auto& label = f.Label(box, "text", RectSpec::Fill(), "", "", kToastFontSize);
        label.color = kToastText;
    });
}
