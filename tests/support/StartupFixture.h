#pragma once
#include <nlohmann/json.hpp>

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/LoadingUI.h"
#include "support/GameFixture.h"

namespace teavora::test {

// The real game from its first frame, where the scene's values on the ad service matter: they
// are set before loading starts, and the loading pop-up's completions are counted.
class StartupFixture : public GameFixture {
  protected:
    // Starts the game with `sandbox` and lets `prepare` set the scene's values on the ad service
    // before the first frame.
    template <class Prepare>
    void Launch(const nlohmann::json& sandbox, Prepare prepare) {
        Start(sandbox);
        prepare(ads());
        completions = 0;
        popup().loadingCompleteEvent.push_back([this] { ++completions; });
    }
    void Launch(const nlohmann::json& sandbox = nlohmann::json::object()) {
        Launch(sandbox, [](AdsUtilities&) {});
    }
    AdsUtilities& ads() { return *AdsUtilities::instance; }
    LoadingUI& popup() { return *app->context().Named("loadingPopup")->GetComponent<LoadingUI>(); }

    int completions = 0;
};

}  // namespace teavora::test
