/*
 * Makes a new toast copy for each in-game message, hands it to the scene for timed destruction and
 * keeps a ref to it, while native toasts go straight to the device service found through the live
 * instance's scene.
 */
#include "Scripts/Services/Toast.h"

#include "platform/engine/Scene.h"
#include "platform/services/AndroidDevice.h"
#include "platform/services/DeviceRecord.h"
#include "platform/ui/Text.h"

using teavora::engine::GameObject;
using teavora::platform::AndroidDevice;

Toast* Toast::insstance = nullptr;

void Toast::Awake() {
    insstance = this;
}

void Toast::OnDestroy() {
    // Another Toast may have taken the pointer in its own Awake, so only the current holder clears
    // it.
    if (insstance == this) insstance = nullptr;
}

void Toast::ShowToastUI(const std::string& message, float time) {
    if (!ToastPrefabs.valid() || !parent) {
        log().Error("Toast: no toast template or parent; dropped \"" + message + "\"");
        return;
    }
    GameObject& toast = scene().Instantiate(ToastPrefabs, parent->gameObject());
    if (auto* label = toast.GetComponentInChildren<teavora::ui::Text>()) label->text = message;
    // Canvases draw in screen space on this engine, so there is no camera to hand the copy.
    scene().Destroy(toast, time > 0 ? time : 0);

    // Refs to destroyed copies are dropped only when the next toast is shown, so shownToasts still
    // has to filter the list itself.
    std::erase_if(toasts_, [](const auto& ref) { return !ref || ref->destroyed(); });
    toasts_.push_back(toast.ref());
    if (auto* record = scene().FindService<teavora::platform::DeviceRecord>()) {
        record->toasts.push_back({{"text", message}, {"seconds", time}, {"native", false}});
    }
}

std::vector<GameObject*> Toast::shownToasts() const {
    std::vector<GameObject*> shown;
    for (const auto& ref : toasts_) {
        if (ref && !ref->destroyed()) shown.push_back(ref.get());
    }
    return shown;
}

void Toast::ShowToastNativeAndroid(const std::string& message) {
    // A static method has no scene of its own; before Awake or after OnDestroy the message is
    // dropped.
    AndroidDevice* activity = insstance ? insstance->scene().FindService<AndroidDevice>() : nullptr;
    if (!activity) return;
    activity->ShowNativeToast(message, AndroidDevice::kToastShort);
}
