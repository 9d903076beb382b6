#pragma once
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/net/Reachability.h"
#include "platform/services/ConsentFormPresenter.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/ServiceScheduler.h"
#include "platform/store/SettingsStore.h"

namespace teavora::platform {

struct DeviceRecord;
class Sandbox;

// The consent SDK of headless runs and the desktop game. Sandbox section "consent":
//   "required"  true: the user plays as one in the EEA (the form is required until answered);
//               false (default): outside it, consent is not required
//   "update"    "ok" (default) or "error": how the consent-information update ends (offline it
//               always fails with kNetworkError)
//   "form"      "shown" (default) or "error": whether the form loads
//   "seconds"   real seconds each step (update, form load) takes (default 0.3)
//
// The update writes "IABTCF_gdprApplies" (1 required, 0 not). The form's answer writes the TCF
// values a consent platform stores (the answer counts as consent obtained, whatever it is):
//   Consent         purposes 1111111111, legitimate interests 0111111111, vendor 755 set in
//                   both vendor strings, special features 11, additional consent with 2878
//   Do not consent  purposes 0000000000, legitimate interests as above (vendor 755 keeps its
//                   legitimate interest), no vendor consent, additional consent without 2878
//   Confirm choices the purposes switched on; vendor 755 and 2878 consented when any purpose
//                   is on; special features 00
// plus the TC string, the platform's id and version and the policy version. Reset deletes every
// IABTCF_* key it writes. An answer already stored (a TC string) makes the next update find
// consent obtained. Each finished step is appended to DeviceRecord::consent.
//
// The form is drawn by the presenter attached with AttachForm (the scene's dialog); a run without
// one ends every form with an error.
class SimulatedConsentInformation final : public ConsentInformation {
  public:
    static constexpr double kDefaultSeconds = 0.3;
    static constexpr int kCmpSdkId = 300;
    static constexpr int kCmpSdkVersion = 2;
    static constexpr int kPolicyVersion = 4;
    static constexpr int kVendorListVersion = 48;
    // The ad network's parent's vendor id and its additional-consent provider id.
    static constexpr int kAdVendorId = 755;
    static constexpr const char* kAdProviderId = "2878";

    // Every key this SDK writes.
    static const std::vector<std::string>& StoredKeys();

    // All references must outlive the SDK.
    SimulatedConsentInformation(engine::Scene& scene, const Sandbox& sandbox, SettingsStore& store,
                                const Reachability& reachability, DeviceRecord& record);

    void AttachForm(ConsentFormPresenter* presenter) { presenter_ = presenter; }

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  UpdateCallback callback) override;
    void LoadAndShowConsentFormIfRequired(FormDismissedCallback callback) override;
    bool CanRequestAds() const override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    void Reset() override;

    // ---- the player at the form (the presenter's buttons, the script's consent lines) ----
    bool formShown() const { return formShown_; }
    // False when no form is on screen.
    bool Answer(const ConsentChoice& choice);
    bool Dismiss();

    const ConsentRequestParameters& lastParameters() const { return lastParameters_; }

  private:
    double Seconds() const;
    bool Required() const;
    void ShowForm();
    void Store(const ConsentChoice& choice);
    void EndForm(const std::optional<FormError>& error);
    void Record(const char* step, const std::string& result);

    engine::Scene& scene_;
    const Sandbox& sandbox_;
    SettingsStore& store_;
    const Reachability& reachability_;
    DeviceRecord& record_;
    ServiceScheduler scheduler_;
    ConsentFormPresenter* presenter_ = nullptr;

    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formShown_ = false;
    bool formLoading_ = false;
    std::vector<FormDismissedCallback> waiting_;
    ConsentRequestParameters lastParameters_;
};

}  // namespace teavora::platform
