#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The loading screen: the "Loading...NN%" ticker under the bar, and the switch to the main menu
// with the menu banner once loading is done. On the first launch the language screen is offered
// over the menu.
class LoadingBar : public teavora::engine::Behaviour {
  public:
    static constexpr const char* kKeyFirstLanguage = "first_language";
    static constexpr const char* kLoadingPrefix = "Loading...";
    static constexpr float kTickerSeconds = 0.2f;
    // The timed loading routine runs this much past loadingTime, at this fraction of real speed.
    static constexpr float kLoadingTail = 0.5f;
    static constexpr float kLoadingSlowdown = 1.5f;

    teavora::ui::Slider* loadingSlider = nullptr;
    float loadingTime = 0;
    teavora::engine::GameObject* loadingCanvas = nullptr;
    teavora::engine::GameObject* menuCanvas = nullptr;
    teavora::engine::GameObject* language = nullptr;
    teavora::ui::Text* loadingText = nullptr;
    float currentTime = 0;

    // The completion of loading: the main menu with its banner rule, the loading screen hidden.
    void OnLoadDone();
    // The first launch only: remembers that it did, and shows the language screen over the menu.
    void OfferLanguageOnFirstLaunch();

    // The last banner placement this screen asked for (empty until it asks).
    const std::string& requestedBanner() const { return requestedBanner_; }

  protected:
    void Start() override;

  private:
    teavora::engine::Routine StartLoading();
    teavora::engine::Routine Laodingtext();
    // The menu banner only when remote configuration asks for it at launch; any later call
    // shows it.
    void ApplyMenuBannerRule();
    void RequestBanner(const char* placement);
    std::string requestedBanner_;
};
