// The consent side of the ad service: whether the stored IAB TCF consent allows ads and
// personalised ads, the consent SDK's update-and-form flow, the settled mark "cmp_accept", the
// IronSource consent flag, and the gates that offer the form again.
#include <string>

#include "Scripts/Services/AdsUtilities.h"
#include "platform/ads/IronSource.h"
#include "platform/engine/Scene.h"
#include "platform/services/ConsentInformation.h"
#include "platform/store/SettingsStore.h"

using teavora::platform::ConsentInformation;
using teavora::platform::SettingsStore;

namespace {
// The mark has two stored values, 1 and -1. A store without the key also reads as -1, so "never
// asked" and "explicitly unsettled" are the same state.
constexpr const char* kKeyCmpAccept = "cmp_accept";
constexpr int kCmpSettled = 1;
constexpr int kCmpNotSettled = -1;

constexpr const char* kKeyPurposeConsents = "IABTCF_PurposeConsents";
constexpr const char* kKeyPurposeLI = "IABTCF_PurposeLegitimateInterests";
constexpr const char* kKeyVendorConsents = "IABTCF_VendorConsents";
constexpr const char* kKeyVendorLI = "IABTCF_VendorLegitimateInterests";
constexpr const char* kKeyAddtlConsent = "IABTCF_AddtlConsent";

// The ad network's parent in the vendor strings (the lines call it the Google vendor).
constexpr int kGoogleVendorId = 755;
// The numbers in these tables are TCF purpose numbers, which count from 1. HasAttribute turns
// purpose p into character p - 1 of the purpose string.
constexpr int kBasicConsentPurposes[] = {1};
constexpr int kPersonalizedConsentPurposes[] = {1, 3, 4};
constexpr int kConsentOrLegitimateInterestPurposes[] = {2, 7, 9, 10};
// IronSource's own provider id in the additional-consent string.
constexpr const char* kAdditionalConsentProvider = "2878";
constexpr char kSet = '1';
// The diagnostic lines of the consent check and of the personalised-ads check.
constexpr const char* kLogCmp = "CMP: ";
constexpr const char* kLogCmpVip = "CMP:VIP ";

std::string Word(bool value) {
    return value ? "True" : "False";
}

// Each update request made by the flow carries this tag, always as false.
ConsentInformation::ConsentRequestParameters NotUnderAgeOfConsent() {
    ConsentInformation::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    return parameters;
}

// The stored TCF strings the decisions read (missing: empty).
struct TcfStrings {
    std::string purposeConsent, vendorConsent, vendorLI, purposeLI;
    static TcfStrings Read(const SettingsStore& store) {
        // The initialiser order must follow the member order: purposeConsent, vendorConsent,
        // vendorLI, purposeLI. All four are strings, so a swapped pair would still compile and mix
        // up consents.
        return {store.GetString(kKeyPurposeConsents, ""), store.GetString(kKeyVendorConsents, ""),
                store.GetString(kKeyVendorLI, ""), store.GetString(kKeyPurposeLI, "")};
    }
};
}  // namespace

// ---------------------------------------------------------------- the settled mark

bool AdsUtilities::CMP_ACCEPT() const {
    return Service<SettingsStore>().GetInt(kKeyCmpAccept, kCmpNotSettled) > 0;
}

void AdsUtilities::CMP_ACCEPT(bool value) {
    Service<SettingsStore>().SetInt(kKeyCmpAccept, value ? kCmpSettled : kCmpNotSettled);
}

// ---------------------------------------------------------------- decisions

bool AdsUtilities::HasAttribute(const std::string& input, int index) {
    // For vendor 755 the string needs at least 755 characters, and the answer is the one at offset
    // 754. A missing, empty or shorter string gives false, so absent data counts as no consent.
    if (index < 1 || static_cast<int>(input.size()) < index) return false;
    return input[static_cast<std::size_t>(index - 1)] == kSet;
}

// Each purpose needs its own '1' and the vendor flag must hold as well. With purposes {1, 3, 4}
// and "1011", characters 0, 2 and 3 are set, so the result is the vendor flag; "1001" fails at
// purpose 3.
bool AdsUtilities::HasConsentFor(std::span<const int> purposes, const std::string& purposeConsent,
                                 bool hasVendorConsent) {
    for (const int p : purposes) {
        if (!HasAttribute(purposeConsent, p)) return false;
    }
    return hasVendorConsent;
}

bool AdsUtilities::HasConsentOrLegitimateInterestFor(std::span<const int> purposes,
                                                     const std::string& purposeConsent,
                                                     const std::string& purposeLI,
                                                     bool hasVendorConsent, bool hasVendorLI) {
    for (const int p : purposes) {
        // A purpose flag counts only together with the vendor flag of the same basis. Purpose 2
        // set only in the legitimate-interest string is not covered by vendor consent alone.
        // Different purposes may rest on different bases.
        const bool covered = (HasAttribute(purposeLI, p) && hasVendorLI) ||
                             (HasAttribute(purposeConsent, p) && hasVendorConsent);
        if (!covered) return false;
    }
    return true;
}

// Reads the store afresh on each call, so a form answered a moment ago is seen at once. The
// purpose string and vendor flag are returned beside the two verdicts so that
// CanShowPersonalizedAds can test more purposes without a second read.
AdsUtilities::BasicConsent AdsUtilities::CheckBasicConsent(const std::string& prefix) {
    const TcfStrings tcf = TcfStrings::Read(Service<SettingsStore>());
    BasicConsent out;
    out.purposeConsent = tcf.purposeConsent;
    out.hasVendorConsent = HasAttribute(tcf.vendorConsent, kGoogleVendorId);
    const bool hasVendorLI = HasAttribute(tcf.vendorLI, kGoogleVendorId);
    out.consent = HasConsentFor(kBasicConsentPurposes, tcf.purposeConsent, out.hasVendorConsent);
    out.consentOrLI =
        HasConsentOrLegitimateInterestFor(kConsentOrLegitimateInterestPurposes, tcf.purposeConsent,
                                          tcf.purposeLI, out.hasVendorConsent, hasVendorLI);
    log().Error(prefix + "purposeConsent: " + tcf.purposeConsent +
                " _vendorConsent: " + tcf.vendorConsent + "   _vendorLI: " + tcf.vendorLI +
                "  _purposeLI: " + tcf.purposeLI);
    log().Error(prefix + "hasGoogleVendorConsent: " + Word(out.hasVendorConsent) +
                "  _hasGoogleVendorLI: " + Word(hasVendorLI));
    log().Error(prefix + "HasConsentFor: " + Word(out.consent));
    log().Error(prefix + "HasConsentOrLegitimateInterestFor: " + Word(out.consentOrLI));
    return out;
}

bool AdsUtilities::CanShowAds() {
    const BasicConsent basic = CheckBasicConsent(kLogCmp);
    return basic.consent && basic.consentOrLI;
}

bool AdsUtilities::CanShowPersonalizedAds() {
    // The lines report the basic checks; the result asks for the personalised purposes.
    const BasicConsent basic = CheckBasicConsent(kLogCmpVip);
    const bool personalized =
        HasConsentFor(kPersonalizedConsentPurposes, basic.purposeConsent, basic.hasVendorConsent);
    // Vendor consent is already part of personalized, so only the purposes that accept either
    // basis remain to be added.
    return personalized && basic.consentOrLI;
}

bool AdsUtilities::isCMPConsent() {
    const std::string myConsent = Service<SettingsStore>().GetString(kKeyAddtlConsent, "");
    log().Error("isCMPConsent: myConsent :" + myConsent);
    // Without a stored string the search runs on an empty text and the answer is false, which
    // StarCMP_Admod passes to IronSource as refused consent.
    const bool consent = myConsent.find(kAdditionalConsentProvider) != std::string::npos;
    if (consent) log().Error("isCMPConsent: OK");
    return consent;
}

bool AdsUtilities::CheckLevelShowCMP(int level) const {
    bool listed = false;
    // SettingShowCMP is filled from the remote LEVEL_CMP value by
    // FirebaseManager::ApplyRemoteValues. An empty list matches no level.
    for (const int shown : SettingShowCMP) listed = listed || shown == level;
    return listed;
}

// ---------------------------------------------------------------- the flow

void AdsUtilities::StarCMP_Admod() {
    log().Error("CMP: START");
    // A settled mark skips all consent work and goes straight to loading.
    if (!CMP_ACCEPT()) {
        // The first two branches differ only in their log line: consent to basic ads is enough to
        // continue, with or without personalisation.
        if (CanShowAds() && CanShowPersonalizedAds()) {
            log().Error("CMP: START 01");
        } else if (CanShowAds()) {
            log().Error("CMP: START 02");
        } else {
            log().Info("CMP: requesting a consent information update");
            RequestConsentUpdate();
            // Leaves without loading ads. From here the consent callbacks decide when InitLoadAds
            // runs.
            return;
        }
        Service<teavora::ads::IronSource>().SetConsent(isCMPConsent());
        CMP_ACCEPT(true);
    }
    InitLoadAds();
}

void AdsUtilities::RequestConsentUpdate() {
    // The SDK may answer after this service is gone, so the callback tests the handle before it
    // touches this.
    const teavora::engine::Lifetime::Handle alive = handle();
    Service<ConsentInformation>().RequestConsentInfoUpdate(
        NotUnderAgeOfConsent(),
        [this, alive](const std::optional<ConsentInformation::FormError>& consentError) {
            if (alive) OnConsentInfoUpdated(consentError);
        });
}

void AdsUtilities::OnConsentInfoUpdated(
    const std::optional<ConsentInformation::FormError>& consentError) {
    // A failed update does not hold ads back: the mark is settled and loading starts, so later
    // launches do not ask again either.
    if (consentError) {
        log().Error(consentError->ToString());
        CMP_ACCEPT(true);
        InitLoadAds();
        return;
    }
    const teavora::engine::Lifetime::Handle alive = handle();
    Service<ConsentInformation>().LoadAndShowConsentFormIfRequired(
        [this, alive](const std::optional<ConsentInformation::FormError>& formError) {
            if (!alive) return;
            // There are three outcomes. A form error settles the mark and loads ads, and so does
            // permission to request ads. With neither, nothing is loaded and the mark stays as it
            // was, so an unsettled one makes the next StarCMP_Admod ask again.
            if (formError) {
                InitLoadAds();
                CMP_ACCEPT(true);
            } else if (Service<ConsentInformation>().CanRequestAds()) {
                log().Error("CMP: START 03");
                CMP_ACCEPT(true);
                InitLoadAds();
            }
        });
}

void AdsUtilities::ResetCMP_Admod() {
    // The SDK's remembered consent has to be cleared before the new request, otherwise the form
    // might not be required again. The "cmp_accept" mark is not touched here.
    Service<ConsentInformation>().Reset();
    RequestConsentUpdate();
}

void AdsUtilities::CheckReloadCMP() {
    // This gate looks only at the stored consent; the settled mark, the cmp switch and the level
    // list play no part.
    if (!(CanShowAds() && CanShowPersonalizedAds())) ResetCMP_Admod();
}

void AdsUtilities::CheckReloadCMP_With_Level(int level, std::function<void(bool)> actionResult) {
    // On this early exit actionResult is not called at all, so a caller must not wait for it. The
    // gate closes when the mark is settled, the remote switch is off or consent is already full.
    if (CMP_ACCEPT() || !cmp || (CanShowAds() && CanShowPersonalizedAds())) return;
    if (CheckLevelShowCMP(level)) {
        // Runs before the request starts, so true means that the form flow is being offered, not
        // that the player agreed. With levels {3, 5}, level 5 reports true and level 4 reports
        // false.
        if (actionResult) actionResult(true);
        ResetCMP_Admod();
        return;
    }
    if (actionResult) actionResult(false);
}
