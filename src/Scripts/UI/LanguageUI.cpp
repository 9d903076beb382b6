/*
 * Requests the language banner each time the screen is enabled and the menu banner from either
 * exit button, recording the placement before showing it.
 */
#include "Scripts/UI/LanguageUI.h"

#include "Scripts/Services/BannerPlacement.h"

void LanguageUI::Awake() {
    if (back) back->AddListener([this] { RequestBanner(BannerPlacement::kMenu); });
    if (apply) apply->AddListener([this] { RequestBanner(BannerPlacement::kMenu); });
}

void LanguageUI::OnEnable() {
    RequestBanner(BannerPlacement::kLanguage);
}

void LanguageUI::RequestBanner(const char* placement) {
    requestedBanner_ = placement;
    BannerPlacement::Show(placement);
}
