#include "Scripts/UI/LanguageUI.h"

#include "AdsScripts/AdManager/BannerAdManager.h"
#include "Scripts/Services/AdsUtilities.h"

void LanguageUI::Awake() {
    if (back) back->AddListener([this] { RequestBanner(kBannerMenu); });
    if (apply) apply->AddListener([this] { RequestBanner(kBannerMenu); });
}

void LanguageUI::OnEnable() {
    RequestBanner(kBannerLanguage);
}

void LanguageUI::RequestBanner(const char* placement) {
    requestedBanner_ = placement;
    if (AdsUtilities::BannerManager) AdsUtilities::BannerManager->ShowBanner(placement);
}
