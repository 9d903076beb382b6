#pragma once
#include <cstdint>
#include <string>

namespace teavora::platform {

// The IAB TCF v2.2 transparency-and-consent string (core segment only), as a consent platform
// stores it under "IABTCF_TCString": the fields packed as bits, then base64url without padding.
// Purposes, special features and vendors are given as the same "0"/"1" bit strings the platform
// stores beside it (character n is id n + 1).
class TcString {
  public:
    struct Content {
        std::int64_t createdDeciseconds = 0;  // since the Unix epoch
        int cmpId = 0;
        int cmpVersion = 0;
        int consentScreen = 1;
        std::string consentLanguage = "EN";  // two letters A-Z
        int vendorListVersion = 0;
        int policyVersion = 4;
        bool isServiceSpecific = true;
        std::string specialFeatureOptIns;  // up to 12
        std::string purposeConsents;       // up to 24
        std::string purposeLegitimateInterests;
        std::string publisherCountryCode = "AA";
        std::string vendorConsents;  // up to 65535
        std::string vendorLegitimateInterests;
    };

    static std::string Encode(const Content& content);
};

}  // namespace teavora::platform
