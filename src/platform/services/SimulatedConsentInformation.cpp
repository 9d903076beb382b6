/*
 * Plays a consent flow on timers: an update settles status_, a form is loaded if that status is
 * Required, and the answer goes to the settings store. An update has to succeed before a form can
 * appear, because status_ starts as Unknown. Callers asking for the form gather in waiting_, and
 * EndForm answers them together, whether the form was answered, dismissed, failed or not needed.
 * The stored TC string is what carries an answer over to a later update.
 */
#include "platform/services/SimulatedConsentInformation.h"

#include <algorithm>
#include <chrono>

#include "platform/services/DeviceRecord.h"
#include "platform/services/Sandbox.h"
#include "platform/services/TcString.h"

namespace teavora::platform {

namespace {
constexpr const char* kSection = "consent";
constexpr const char* kError = "error";

constexpr const char* kKeyGdprApplies = "IABTCF_gdprApplies";
constexpr const char* kKeyCmpSdkId = "IABTCF_CmpSdkID";
constexpr const char* kKeyCmpSdkVersion = "IABTCF_CmpSdkVersion";
constexpr const char* kKeyPolicyVersion = "IABTCF_PolicyVersion";
constexpr const char* kKeyPublisherCC = "IABTCF_PublisherCC";
constexpr const char* kKeyPurposeOneTreatment = "IABTCF_PurposeOneTreatment";
constexpr const char* kKeyUseNonStandardTexts = "IABTCF_UseNonStandardTexts";
constexpr const char* kKeyTCString = "IABTCF_TCString";
constexpr const char* kKeyAddtlConsent = "IABTCF_AddtlConsent";
constexpr const char* kKeyPurposeConsents = "IABTCF_PurposeConsents";
constexpr const char* kKeyPurposeLI = "IABTCF_PurposeLegitimateInterests";
constexpr const char* kKeyVendorConsents = "IABTCF_VendorConsents";
constexpr const char* kKeyVendorLI = "IABTCF_VendorLegitimateInterests";
constexpr const char* kKeySpecialFeatures = "IABTCF_SpecialFeaturesOptIns";

constexpr const char* kPublisherCountry = "AA";  // unknown
constexpr const char* kConsentLanguage = "EN";
// Purpose 1 can never rest on legitimate interest; the platform establishes it for the others.
constexpr const char* kPlatformLegitimateInterests = "0111111111";
constexpr const char* kSpecialFeaturesOn = "11";
constexpr const char* kSpecialFeaturesOff = "00";
// Additional consent (version 2): consented providers, then the ones only disclosed.
constexpr const char* kAddtlConsentGranted = "2~1.35.41.101.2878~dv.9.21.81";
constexpr const char* kAddtlConsentRefused = "2~~dv.1.35.41.101.9.21.81";
constexpr int kDecisecondsPerSecond = 10;

// The vendor bit string with only the ad vendor set, or empty (no vendor at all).
std::string VendorFlags(bool adVendor) {
    if (!adVendor) return {};
    // Vendor ids count from 1 and string positions from 0, so a string of 755 characters has
    // vendor 755 as its last one, at index 754.
    std::string flags(SimulatedConsentInformation::kAdVendorId, '0');
    flags.back() = '1';
    return flags;
}
}  // namespace

// Reset deletes exactly this list, so a key newly written by Store or the update has to be added
// here too, or it would survive a reset. The vector is built on the first call and shared from
// then on.
const std::vector<std::string>& SimulatedConsentInformation::StoredKeys() {
    static const std::vector<std::string> keys = {kKeyGdprApplies,
                                                  kKeyCmpSdkId,
                                                  kKeyCmpSdkVersion,
                                                  kKeyPolicyVersion,
                                                  kKeyPublisherCC,
                                                  kKeyPurposeOneTreatment,
                                                  kKeyUseNonStandardTexts,
                                                  kKeyTCString,
                                                  kKeyAddtlConsent,
                                                  kKeyPurposeConsents,
                                                  kKeyPurposeLI,
                                                  kKeyVendorConsents,
                                                  kKeyVendorLI,
                                                  kKeySpecialFeatures};
    return keys;
}

SimulatedConsentInformation::SimulatedConsentInformation(engine::Scene& scene,
                                                         const Sandbox& sandbox,
                                                         SettingsStore& store,
                                                         const Reachability& reachability,
                                                         DeviceRecord& record)
    : scene_(scene),
      sandbox_(sandbox),
      store_(store),
      reachability_(reachability),
      record_(record),
      scheduler_(scene, "Consent") {}

double SimulatedConsentInformation::Seconds() const {
    // A negative sandbox value counts as no delay: -1 gives 0.
    return std::max(0.0, sandbox_.Get<double>(kSection, "seconds", kDefaultSeconds));
}

bool SimulatedConsentInformation::Required() const {
    return sandbox_.Get<bool>(kSection, "required", false);
}

void SimulatedConsentInformation::Record(const char* step, const std::string& result) {
    record_.consent.push_back({{"step", step}, {"result", result}});
}

// Unknown and Required both give false, so ads stay off until an update has succeeded.
bool SimulatedConsentInformation::CanRequestAds() const {
    return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

void SimulatedConsentInformation::RequestConsentInfoUpdate(
    const ConsentRequestParameters& parameters, UpdateCallback callback) {
    // Kept only for lastParameters(); the outcome of the update does not depend on it.
    lastParameters_ = parameters;
    // Network state and the scripted failure are fixed at the time of the call, while Required()
    // is read when the delay ends. Being offline wins over the scripted error.
    const bool online = reachability_.IsReachable();
    const bool fails = sandbox_.Get<std::string>(kSection, "update", "ok") == kError;
    scheduler_.AfterRealtime(Seconds(), [this, online, fails, callback = std::move(callback)] {
        std::optional<FormError> error;
        if (!online) {
            error = FormError{kNetworkError, "Error making request: no network connection"};
        } else if (fails) {
            error = FormError{kInternalError, "Consent information update failed"};
        }
        // A failed update leaves status_ and the stored keys as they were, so consent found
        // earlier in the run still counts.
        if (error) {
            Record("update", error->ToString());
        } else {
            const bool required = Required();
            store_.SetInt(kKeyGdprApplies, required ? 1 : 0);
            if (!required) {
                status_ = ConsentStatus::NotRequired;
            } else {
                // An answer stored earlier, even a refusal, has left a TC string, so the user is
                // not asked again. After a dismissal there is none from that form, and the status
                // stays Required.
                status_ = store_.GetString(kKeyTCString).empty() ? ConsentStatus::Required
                                                                 : ConsentStatus::Obtained;
            }
            Record("update", StatusName(status_));
        }
        if (callback) callback(error);
    });
}

void SimulatedConsentInformation::LoadAndShowConsentFormIfRequired(FormDismissedCallback callback) {
    // The callback is queued before any early return, so each path that ends in EndForm finds it.
    waiting_.push_back(std::move(callback));
    if (formShown_ || formLoading_) return;  // the form on its way answers this call too
    if (status_ != ConsentStatus::Required) {
        // Posted, so the callback never runs inside this call. If two calls come in before the
        // first post runs, the first EndForm answers both and the second finds an empty list.
        scheduler_.Post([this] { EndForm(std::nullopt); });
        return;
    }
    // Covers the time until formShown_ takes over; without it a second call during the delay would
    // load a second form.
    formLoading_ = true;
    const bool fails = sandbox_.Get<std::string>(kSection, "form", "shown") == kError;
    scheduler_.AfterRealtime(Seconds(), [this, fails] {
        // Cleared ahead of all three outcomes. After an error status_ is still Required, so a
        // later call can try to load the form again.
        formLoading_ = false;
        if (fails) {
            const FormError error{kInternalError, "The consent form failed to load"};
            Record("form", error.ToString());
            EndForm(error);
            return;
        }
        // Tested after the delay, so a presenter attached while the form was loading is still
        // used.
        if (!presenter_) {
            const FormError error{kInvalidOperation, "No screen to show the consent form on"};
            Record("form", error.ToString());
            EndForm(error);
            return;
        }
        ShowForm();
    });
}

// Needs a presenter, which the caller has checked. formShown_ is set before the presenter is
// called, because Answer and Dismiss refuse to act without it, even if the presenter reports back
// at once.
void SimulatedConsentInformation::ShowForm() {
    formShown_ = true;
    Record("form", "shown");
    ConsentFormPresenter::Callbacks callbacks;
    callbacks.answered = [this](const ConsentChoice& choice) { Answer(choice); };
    callbacks.dismissed = [this] { Dismiss(); };
    presenter_->ShowConsentForm(std::move(callbacks));
}

bool SimulatedConsentInformation::Answer(const ConsentChoice& choice) {
    if (!formShown_) return false;
    // Cleared first, so a second button press, or a dismissal reported while the form is being
    // hidden, returns false and cannot store or record another answer.
    formShown_ = false;
    // Values and status are in place before EndForm is posted, so a waiting caller that asks
    // CanRequestAds gets true. That holds for a refusal as well.
    Store(choice);
    status_ = ConsentStatus::Obtained;
    const char* answer = choice.kind == ConsentChoice::Kind::ConsentAll     ? "consent"
                         : choice.kind == ConsentChoice::Kind::DoNotConsent ? "doNotConsent"
                                                                            : "confirmChoices";
    Record("answer", answer);
    if (presenter_) presenter_->HideConsentForm();
    scheduler_.Post([this] { EndForm(std::nullopt); });
    return true;
}

// Nothing is stored and status_ stays Required, so the form can be loaded again by a later call.
// Waiting callers still get no error.
bool SimulatedConsentInformation::Dismiss() {
    if (!formShown_) return false;
    formShown_ = false;
    Record("answer", "dismissed");
    if (presenter_) presenter_->HideConsentForm();
    scheduler_.Post([this] { EndForm(std::nullopt); });
    return true;
}

void SimulatedConsentInformation::EndForm(const std::optional<FormError>& error) {
    // The list is taken out before the loop, so a callback that asks for the form again adds to a
    // fresh waiting_ and not to the vector being walked.
    std::vector<FormDismissedCallback> waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : waiting) {
        if (callback) callback(error);
    }
}

void SimulatedConsentInformation::Store(const ConsentChoice& choice) {
    std::string purposes(ConsentChoice::kPurposeCount, '0');
    bool anyPurpose = false;
    // Confirming only the first and third purposes gives 1010000000 and sets anyPurpose.
    // DoNotConsent ignores choice.purposes and leaves all zeros.
    for (int i = 0; i < ConsentChoice::kPurposeCount; ++i) {
        const bool on = choice.kind == ConsentChoice::Kind::ConsentAll ||
                        (choice.kind == ConsentChoice::Kind::ConfirmChoices &&
                         choice.purposes[static_cast<std::size_t>(i)]);
        purposes[static_cast<std::size_t>(i)] = on ? '1' : '0';
        anyPurpose = anyPurpose || on;
    }
    // One purpose is enough for the vendor's consent. With none, the vendor consent string is
    // empty, not a row of zeros.
    const bool vendorConsent = anyPurpose;
    const std::string vendorConsents = VendorFlags(vendorConsent);
    const std::string vendorLI = VendorFlags(true);
    const std::string special =
        choice.kind == ConsentChoice::Kind::ConsentAll ? kSpecialFeaturesOn : kSpecialFeaturesOff;

    TcString::Content tc;
    const auto since = scene_.calendar().NowUtc().time_since_epoch();
    // Cut to whole seconds before scaling, so the value is a multiple of ten: 1,700,000,000
    // seconds become 17,000,000,000, which no longer fits in 32 bits.
    tc.createdDeciseconds =
        std::chrono::duration_cast<std::chrono::seconds>(since).count() * kDecisecondsPerSecond;
    tc.cmpId = kCmpSdkId;
    tc.cmpVersion = kCmpSdkVersion;
    tc.consentLanguage = kConsentLanguage;
    tc.vendorListVersion = kVendorListVersion;
    tc.policyVersion = kPolicyVersion;
    tc.specialFeatureOptIns = special;
    tc.purposeConsents = purposes;
    tc.purposeLegitimateInterests = kPlatformLegitimateInterests;
    tc.publisherCountryCode = kPublisherCountry;
    tc.vendorConsents = vendorConsents;
    tc.vendorLegitimateInterests = vendorLI;

    store_.SetInt(kKeyCmpSdkId, kCmpSdkId);
    store_.SetInt(kKeyCmpSdkVersion, kCmpSdkVersion);
    store_.SetInt(kKeyPolicyVersion, kPolicyVersion);
    store_.SetString(kKeyPublisherCC, kPublisherCountry);
    store_.SetInt(kKeyPurposeOneTreatment, 0);
    store_.SetInt(kKeyUseNonStandardTexts, 0);
    store_.SetString(kKeyPurposeConsents, purposes);
    store_.SetString(kKeyPurposeLI, kPlatformLegitimateInterests);
    store_.SetString(kKeyVendorConsents, vendorConsents);
    store_.SetString(kKeyVendorLI, vendorLI);
    store_.SetString(kKeySpecialFeatures, special);
    store_.SetString(kKeyAddtlConsent, vendorConsent ? kAddtlConsentGranted : kAddtlConsentRefused);
    // Written after the values it is encoded from, as a non-empty string under this key is what
    // the next update takes for a stored answer.
    store_.SetString(kKeyTCString, TcString::Encode(tc));
}

void SimulatedConsentInformation::Reset() {
    for (const auto& key : StoredKeys()) store_.DeleteKey(key);
    // With Unknown, ads are off and a request for the form ends without showing one, so a new
    // update has to run before the user can be asked again.
    status_ = ConsentStatus::Unknown;
    Record("reset", "ok");
}

}  // namespace teavora::platform
