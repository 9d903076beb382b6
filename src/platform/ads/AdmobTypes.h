#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace teavora::ads {

// Plain records the Admob network hands to the game.

// What one paid impression earned.
struct AdValue {
    enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    std::int64_t valueMicros = 0;  // 1,000,000 micros = one unit of currencyCode
    std::string currencyCode;      // ISO 4217
    Precision precision = Precision::Unknown;
};

// Error codes of loads and of full-screen presentation.
namespace admob_error {
inline constexpr int kInternalError = 0;
inline constexpr int kInvalidRequest = 1;  // load: malformed or empty unit id
inline constexpr int kNetworkError = 2;    // load: the device is offline
inline constexpr int kNoFill = 3;          // load: no ad to serve
inline constexpr int kAdReused = 4;        // show: this ad was already shown or destroyed
inline constexpr int kAdShowing = 5;       // show: another full-screen ad is on screen
}  // namespace admob_error

struct AdError {
    int code = admob_error::kInternalError;
    std::string domain;
    std::string message;
    // "Code: 3, Message: No fill., Domain: Admob" — the form the game logs.
    std::string ToString() const {
        return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
    }
};

// Which mediation adapter served a loaded ad, and the response's id.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    std::string ToString() const {
        return "{ \"Response ID\": \"" + responseId + "\", \"Mediation Adapter Class Name\": \"" +
               mediationAdapterClassName + "\" }";
    }
};

struct LoadAdError : AdError {
    ResponseInfo responseInfo;
};

// The reward a rewarded ad grants.
struct Reward {
    std::string type;
    double amount = 0;
};

// One mediation adapter's state when initialisation completes.
struct AdapterStatus {
    enum class State { NotReady = 0, Ready = 1 };
    State state = State::NotReady;
    std::string description;
    int latencyMillis = 0;
};
// Adapter class name -> its status, in name order.
using InitializationStatus = std::map<std::string, AdapterStatus>;

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace teavora::ads
