#include "Scripts/UI/LanguageUI.h"

void LanguageUI::Awake() {
    if (back) back->AddListener([this] { RequestBanner(kBannerMenu); });
    if (apply) apply->AddListener([this] { RequestBanner(kBannerMenu); });
}

void LanguageUI::OnEnable() {
    RequestBanner(kBannerLanguage);
}

void LanguageUI::RequestBanner(const char* placement) {
    // Remembered for the banner placement manager (AdsUtilities::BannerManager), which shows
    // the placement once it is wired to the ad service.
    requestedBanner_ = placement;
}
