#include "Scripts/Services/Toast.h"

#include "platform/engine/Scene.h"
#include "platform/services/DeviceRecord.h"

Toast* Toast::insstance = nullptr;

void Toast::Awake() {
    insstance = this;
}

void Toast::OnDestroy() {
    if (insstance == this) insstance = nullptr;
}

void Toast::ShowToastUI(const std::string& text, float seconds) {
    Service<teavora::platform::DeviceRecord>().toasts.push_back(
        {{"text", text}, {"seconds", seconds}, {"native", false}});
}
