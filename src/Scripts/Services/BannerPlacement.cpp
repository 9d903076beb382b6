/*
 * Passes a screen's named banner request to the banner manager, if one exists.
 */
#include "Scripts/Services/BannerPlacement.h"

#include "AdsScripts/AdManager/BannerAdManager.h"
#include "Scripts/Services/AdsUtilities.h"

void BannerPlacement::Show(const char* placement) {
    if (AdsUtilities::BannerManager) AdsUtilities::BannerManager->ShowBanner(placement);
}
