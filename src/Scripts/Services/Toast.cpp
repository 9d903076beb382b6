#include "Scripts/Services/Toast.h"

#include "platform/engine/Scene.h"
#include "platform/services/DeviceRecord.h"

Toast* Toast::insstance = nullptr;

void Toast::ShowToastUI(const std::string& message, float time) {
    Service<teavora::platform::DeviceRecord>().toasts.push_back(
        {{"text", message}, {"seconds", time}, {"native", false}});
}
