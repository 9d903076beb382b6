#pragma once
#include "AdsScripts/AdBase/AdRate.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brisko::Scripts {

// Where a native ad's parts would be shown. Nothing in this game loads native ads.
enum class NativePosition : int {};

class NativeAdContent : public teavora::engine::Behaviour {
  public:
    teavora::ui::Image* adChoices = nullptr;
    teavora::ui::Image* adIcon = nullptr;
    teavora::ui::Image* adImage = nullptr;
    teavora::ui::Text* adHeadline = nullptr;
    teavora::ui::Text* adBodyText = nullptr;
    teavora::ui::Text* avtText = nullptr;
    teavora::ui::Text* adCallToAction = nullptr;
    AdRate* adRate = nullptr;
    NativePosition nativePosition{};
};

}  // namespace Brisko::Scripts
