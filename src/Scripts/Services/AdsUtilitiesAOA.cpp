// App-open ads of the Admob network: loading (kept fresh for four hours, immediate retries after
// failures), their event handlers, and the check that shows one at start and on return to the
// game, with its gates and the daily limit.
#include <chrono>
#include <optional>
#include <string>

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/FirebaseManager.h"
#include "Scripts/Services/LoadingUI.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/Admob.h"
#include "platform/engine/Scene.h"
#include "platform/store/SettingsStore.h"

using teavora::ads::AdError;
using teavora::ads::AdValue;
using teavora::ads::LoadAdError;
using teavora::engine::Routine;

namespace {
constexpr const char* kEventOpenAppAds = "OPEN_APP_ADS";
constexpr int kNoDailyLimit = 0;  // limitTimeShowAOA at or below this: no limit

// "YYYY-MM-DD" to the daily limit's "dd/MM/yy".
std::string DayMonthYear(const std::string& isoDate) {
    constexpr std::size_t kYear2 = 2, kMonth = 5, kDay = 8, kPart = 2;
    if (isoDate.size() < kDay + kPart) return isoDate;
    return isoDate.substr(kDay, kPart) + "/" + isoDate.substr(kMonth, kPart) + "/" +
           isoDate.substr(kYear2, kPart);
}
}  // namespace

bool AdsUtilities::IsAdAvailable() const {
    if (!aoaAdAdmob) return false;
    const auto age = scene().calendar().NowUtc() - loadTime;
    return age < std::chrono::hours(kAOAFreshHours);
}

void AdsUtilities::LoadAOAAdmob() {
    if (IsAdAvailable()) return;
    const teavora::engine::Lifetime::Handle alive = handle();
    Service<teavora::ads::Admob>().LoadAppOpenAd(
        AOAID(), CreateAdmobAdRequest(),
        [this, alive](std::unique_ptr<teavora::ads::AppOpenAd> ad,
                      std::optional<LoadAdError> error) {
            if (!alive) return;
            if (!ad || error) {
                log().Error("Failed to load the ad. (reason: " +
                            (error ? error->ToString() : std::string()) + ")");
                if (limitTimeLoadAoA != 0) {
                    LoadAOAAdmob();
                    --limitTimeLoadAoA;
                }
                return;
            }
            aoaAdAdmob = std::move(ad);
            limitTimeLoadAoA = kAOALoadRetries;
            RegisterAOAAdmobEventHandlers(*aoaAdAdmob);
            loadTime = scene().calendar().NowUtc();
            if (loading && loading->isLoading) loading->showAOA();
        });
}

void AdsUtilities::RegisterAOAAdmobEventHandlers(teavora::ads::AppOpenAd& appOpenAd) {
    appOpenAd.onAdPaid += [this](const AdValue& value) {
        log().Info("App open ad paid " + std::to_string(value.valueMicros) + " " +
                   value.currencyCode + ".");
        FirebaseManager::SendRevAdjust(value);
        FirebaseManager::SendRevFirebase(value);
    };
    appOpenAd.onAdImpressionRecorded +=
        [this] { log().Info("App open ad recorded an impression."); };
    appOpenAd.onAdClicked += [this] { log().Info("App open ad was clicked."); };
    appOpenAd.onAdFullScreenContentOpened += [this] {
        log().Info("Displayed app open ad");
        isAOAShowing = true;
    };
    // The ad raising these is dropped inside the handler; only `this` is touched afterwards.
    appOpenAd.onAdFullScreenContentClosed += [this] {
        log().Info("Closed app open ad");
        aoaAdAdmob.reset();
        isAOAShowing = false;
        LoadAOAAdmob();
    };
    appOpenAd.onAdFullScreenContentFailed += [this](const AdError& error) {
        log().Error("Failed to present the ad (reason: " + error.ToString() + ")");
        aoaAdAdmob.reset();
        isAOAShowing = false;
        LoadAOAAdmob();
    };
}

void AdsUtilities::ShowAOAIfAvailable(bool isOpen) {
    if (isOpen) isLoadingGame = false;
    StartCoroutine(CheckAndShowAOA(isOpen));
}

Routine AdsUtilities::CheckAndShowAOA(bool isOpen) {
    if (!isOpen) co_await teavora::engine::WaitForSeconds{kAOAResumeDelaySeconds};
    // Held is enough here: an ad past its freshness is still shown, and replaced only by a load.
    const bool allowed = AOAAdmob && aoaAdAdmob && !isAOAShowing && !isIntersShowing &&
                         !isRewardShowing && !clickedBanner && !outFromRate && !noAds && !firstOpen;
    if (!allowed) {
        clickedBanner = false;
        outFromRate = false;
        co_return;
    }
    auto& store = Service<teavora::platform::SettingsStore>();
    if (limitTimeShowAOA > kNoDailyLimit) {
        const std::string today = DayMonthYear(scene().calendar().LocalDateText());
        if (today == store.GetString(kKeyLastDayAOA, "")) {
            // Equality, as the count only ever steps by one up to the limit.
            if (store.GetInt(kKeyTimeShowAOA, 0) == limitTimeShowAOA) co_return;
        } else {
            store.SetString(kKeyLastDayAOA, today);
            store.SetInt(kKeyTimeShowAOA, 0);
        }
    }
    // Counted when started: an ad that then fails to open still counts.
    store.SetInt(kKeyTimeShowAOA, store.GetInt(kKeyTimeShowAOA, 0) + 1);
    FirebaseManager::TrackEvent(kEventOpenAppAds);
    isAOAShowing = true;
    aoaAdAdmob->Show();
}
