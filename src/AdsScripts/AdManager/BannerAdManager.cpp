/*
 * Turns the scene's placement requests into banner units and tracks which one is current. Init
 * settles a request's network and unit, from test mode or remote configuration, before it builds
 * the unit; the other methods then look units up by name. CurrentBanner only borrows a unit that
 * listBannerAd owns. Until Init has run, lookups find nothing and the show calls do nothing.
 */
#include "AdsScripts/AdManager/BannerAdManager.h"

#include "AdsScripts/AdBase/BannerAdAdmob.h"
#include "Scripts/Services/AdsUtilities.h"
#include "platform/engine/Scene.h"  // Behaviour::Service
#include "platform/services/RemoteConfig.h"

namespace Brisko::Scripts {

BannerAd* BannerAdManager::CurrentBanner = nullptr;

namespace {
constexpr std::size_t kFieldsNeeded = 2;

// Every field between commas, empty ones kept.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // With no comma left, find gives npos and substr cuts the length down to the rest of the
        // text. "a,,b" gives three fields, the middle one empty; an empty text gives one empty
        // field.
        fields.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}
}  // namespace

void BannerAdManager::Init() {
    const bool testMode = AdsUtilities::instance && AdsUtilities::instance->isTestMode;
    auto& remote = Service<teavora::platform::RemoteConfig>();
    for (BannerAdRequest& request : listAdRequest) {
        const std::vector<std::string> fields =
            Split(remote.GetValue(request.adName).StringValue());
        if (testMode) {
            request.CreateBannerTestAd();
        } else if (fields.size() >= kFieldsNeeded && !request.UpdateInfo(fields)) {
            log().Warning("Brisko Banner: remote value for " + request.adName +
                          " has no network number, the placement keeps its own");
        }
        // Tested after the update above, which may have changed the network.
        if (request.adNetwork == AdNetwork::Admob) {
            listBannerAd.push_back(std::make_unique<BannerAdAdmob>(request, *this));
        }
    }
}

BannerAd* BannerAdManager::Find(const std::string& adName) const {
    for (const auto& unit : listBannerAd) {
        if (unit->Name() == adName) return unit.get();
    }
    return nullptr;
}

void BannerAdManager::ShowBanner(const std::string& adName) {
    BannerAd* unit = Find(adName);
    if (!unit || !unit->IsAvailable()) return;
    // The old banner is hidden only once the new one is known to be available, so a refused
    // request leaves it alone.
    if (CurrentBanner && CurrentBanner != unit) CurrentBanner->HideAd();
    CurrentBanner = unit;
    unit->ShowAd();
}

void BannerAdManager::HideCurrentBanner() {
    if (!CurrentBanner || !CurrentBanner->IsShowing()) return;
    CurrentBanner->HideAd();
    CurrentBanner = nullptr;
}

void BannerAdManager::LoadAndShowBanner(const std::string& adName) {
    BannerAd* unit = Find(adName);
    if (!unit) return;
    if (CurrentBanner && CurrentBanner != unit) CurrentBanner->HideAd();
    CurrentBanner = unit;
    unit->LoadAd();
    if (unit->Network() == AdNetwork::Applovin) unit->ShowAd();
}

void BannerAdManager::ReleaseUnits() {
    // Cleared first, since it points into the list emptied next.
    CurrentBanner = nullptr;
    listBannerAd.clear();
}

void BannerAdManager::OnAdLoaded(const AdInfo&) {}
void BannerAdManager::OnAdLoaded(BannerAd&) {}
void BannerAdManager::OnAdLoadFailed(const AdErrorInfo&) {}
void BannerAdManager::OnAdLoadFailed(BannerAd&) {}

}  // namespace Brisko::Scripts
