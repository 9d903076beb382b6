#include "AdsScripts/AdBase/BannerAdAdmob.h"

#include "AdsScripts/AdManager/BannerAdManager.h"
#include "Scripts/Services/FirebaseManager.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/Admob.h"
#include "platform/engine/Scene.h"  // Behaviour::Service

using teavora::ads::AdPosition;
using teavora::ads::AdSize;

namespace Brisko::Scripts {

namespace {
constexpr const char* kLogPrefix = "Brisko Banner: ";
constexpr const char* kEventLoadFail = "BANNER_ADS_LOAD_FAIL";

AdPosition ViewPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return AdPosition::Top;
        case BannerPosition::Center:
            return AdPosition::Center;
        default:
            return AdPosition::Bottom;
    }
}
}  // namespace

BannerAdAdmob::BannerAdAdmob(std::string name_, AdNetwork adNetwork, BannerPosition position_,
                             std::string adId, bool isCollapsible, BannerAdManager& bannerAdManager)
    : BannerAd(std::move(name_), std::move(adId), adNetwork, position_, bannerAdManager),
      IsCollapsible(isCollapsible) {
    LoadAd();
    HideAd();
}

BannerAdAdmob::BannerAdAdmob(const BannerAd& bannerAd_, BannerAdManager& bannerAdManager)
    : BannerAd(bannerAd_.Name(), bannerAd_.AdID(), bannerAd_.Network(), bannerAd_.Position(),
               bannerAdManager),
      IsCollapsible(true) {
    LoadAd();
    HideAd();
}

BannerAdAdmob::BannerAdAdmob(const BannerAdRequest& adRequest, BannerAdManager& bannerAdManager)
    : BannerAd(adRequest.adName, adRequest.adID, adRequest.adNetwork, adRequest.adPosition,
               bannerAdManager),
      IsCollapsible(adRequest.isCollapsible) {
    LoadAd();
    HideAd();
}

void BannerAdAdmob::LoadAd() {
    if (bannerAd) DestroyAd();
    isLoaded = false;
    auto& admob = adManager->Service<teavora::ads::Admob>();
    const AdSize size = admob.CurrentOrientationAnchoredAdaptiveBannerSize(AdSize::kFullWidth);
    bannerAd = admob.CreateBannerView(id, size, ViewPosition(position));
    RegisterEvents(*bannerAd);
    teavora::ads::AdRequest request;
    if (IsCollapsible) {
        request.AddExtra(teavora::ads::AdRequest::kCollapsibleExtra,
                         position == BannerPosition::Top ? kCollapsibleTop : kCollapsibleBottom);
    }
    // The view comes on screen by itself once its ad arrives.
    isShowing = true;
    bannerAd->LoadAd(request);
    adManager->log().Info(std::string(kLogPrefix) + "Loading banner Admob name: " + name +
                          ", id:" + id);
}

void BannerAdAdmob::RegisterEvents(teavora::ads::BannerView& view) {
    auto& log = adManager->log();
    // The events of a view come only while it is this unit's live view.
    view.onBannerAdLoaded += [this, &log] {
        const auto response = bannerAd ? bannerAd->GetResponseInfo() : std::nullopt;
        log.Info(std::string(kLogPrefix) + "Banner Admob loaded an ad with response : " +
                 (response ? response->ToString() : std::string()));
        isLoaded = true;
    };
    view.onBannerAdLoadFailed += [this, &log](const teavora::ads::LoadAdError& error) {
        log.Error(std::string(kLogPrefix) +
                  "Banner Admob failed to load an ad with error : " + error.ToString());
        if (HaveInternet(*adManager)) FirebaseManager::TrackEvent(kEventLoadFail);
    };
    view.onAdPaid += [&log](const teavora::ads::AdValue& value) {
        log.Info(std::string(kLogPrefix) + "Banner Admob paid " +
                 std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
        FirebaseManager::SendRevAdjust(value);
        FirebaseManager::SendRevFirebase(value);
    };
    view.onAdImpressionRecorded +=
        [&log] { log.Info(std::string(kLogPrefix) + "Banner Admob recorded an impression."); };
    view.onAdClicked += [&log] {
        log.Info(std::string(kLogPrefix) + "Banner Admob was clicked.");
        BannerAd::IsAdClicked = true;
    };
    view.onAdFullScreenContentOpened +=
        [&log] { log.Info(std::string(kLogPrefix) + "Banner Admob full screen content opened."); };
    view.onAdFullScreenContentClosed +=
        [&log] { log.Info(std::string(kLogPrefix) + "Banner Admob full screen content closed."); };
}

void BannerAdAdmob::HideAd() {
    if (!bannerAd || !isShowing) return;
    // A hidden placement always waits for a fresh ad.
    LoadAd();
    bannerAd->Hide();
    isShowing = false;
}

void BannerAdAdmob::ShowAd() {
    if (!bannerAd) return;
    bannerAd->Show();
    isShowing = true;
}

void BannerAdAdmob::DestroyAd() {
    if (!bannerAd) return;
    if (isShowing) {
        isShowing = false;
        bannerAd->Hide();
    }
    bannerAd->Destroy();
}

bool BannerAdAdmob::IsAvailable() const {
    return bannerAd && isLoaded;
}

}  // namespace Brisko::Scripts
