/*
 * Turns a star click into a rating, and the rate button into a feedback mail, a review request or
 * the store page. The steps share `numStar`: OnEnable clears it, OnClickStar sets it and
 * OpenUrlRate branches on it. A key in the settings store tells the first five-star rating from
 * later ones.
 */
#include "Scripts/Services/RateUI.h"

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/RateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/net/UrlEscape.h"
#include "platform/services/AndroidDevice.h"
#include "platform/store/SettingsStore.h"

using teavora::platform::AndroidDevice;
using teavora::platform::SettingsStore;

void RateUI::OnEnable() {
    // Every opening starts from no stars.
    numStar = 0;
    ShowStars();
}

void RateUI::ShowStars() {
    for (std::size_t i = 0; i < star.size(); ++i) {
        if (star[i]) star[i]->sprite = static_cast<int>(i) < numStar ? sprStar : sprStarNo;
    }
}

void RateUI::OnClickStar(int index) {
    // Index 2 gives three stars and fills pictures 0 to 2, while -1 or 5 is refused and leaves the
    // rating as it was.
    if (index < 0 || index >= kMaxStars) {
        log().Error("RateUI: no star " + std::to_string(index));
        return;
    }
    numStar = index + 1;
    ShowStars();
}

void RateUI::OnClickRateNow() {
    if (numStar == 0) return;
    OpenUrlRate();
    gameObject().SetActive(false);
}

void RateUI::OpenUrlRate() {
    if (numStar < kMaxStars) {
        AdsUtilities::outFromRate = true;
        SendEmail();
        return;
    }
    auto& store = Service<SettingsStore>();
    if (store.HasKey(kKeyFirstRate)) {
        AdsUtilities::outFromRate = true;
        auto& device = Service<AndroidDevice>();
        device.OpenUrl(storePagePrefix + MyEscapeURL(device.applicationIdentifier()));
        return;
    }
    // Stored before the review is requested, so the next five-star rating opens the store page
    // however this request ends.
    store.SetString(kKeyFirstRate, kFirstRateDone);
    AdsUtilities::outFromRate = true;
    if (!rateManager) {
        log().Error("RateUI: no RateManager to request the review");
        return;
    }
    rateManager->RequestInAppReviews();
}

std::string RateUI::MyEscapeURL(const std::string& url) {
    std::string escaped = teavora::platform::EscapeURL(url);
    // A mailto URL does not read '+' as a space, so each one becomes %20. The search resumes at
    // the replaced spot, and since "%20" holds no '+', the loop moves on and ends.
    for (std::size_t i = escaped.find('+'); i != std::string::npos; i = escaped.find('+', i)) {
        escaped.replace(i, 1, "%20");
    }
    return escaped;
}

std::string RateUI::FeedbackMailUrl(const std::string& recipient, const std::string& subject) {
    return "mailto:" + teavora::platform::EscapeMailAddress(recipient) +
           "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(kBody);
}

void RateUI::SendEmail() {
    auto& device = Service<AndroidDevice>();
    device.OpenUrl(FeedbackMailUrl(contactEmail, kSubjectPrefix + device.productName()));
}
