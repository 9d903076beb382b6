#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace teavora::platform {

// Everything the device or a service was asked to do in this run, in order, for the state dump
// and the tests. Written on the main thread only (services record from their main-thread side).
struct DeviceRecord {
    std::vector<int> vibrations;              // milliseconds
    std::vector<std::string> sounds;          // effect clips played, by name
    std::vector<nlohmann::json> music;        // {"clip", "playing"} each time the music changes
    std::vector<std::string> urls;            // URLs opened
    std::vector<nlohmann::json> intents;      // {"action", "category", "flags"}
    std::vector<std::string> clipboard;       // texts put on the clipboard
    std::vector<nlohmann::json> toasts;       // {"text", "seconds", "native"}
    std::vector<nlohmann::json> events;       // analytics: {"name", "sent", "params"}
    std::vector<nlohmann::json> attribution;  // ad-revenue records as tracked
    std::vector<nlohmann::json> ads;          // full-screen ads shown: {"network", "format", ...}
    std::vector<nlohmann::json> banners;      // banners shown: {"network", "placement", ...}
    std::vector<nlohmann::json> reviews;      // in-app review requests and their outcome
    std::vector<nlohmann::json> consent;      // consent SDK steps: {"step", "result"}

    // The dump's "device" object (events and attribution are dumped under their own keys).
    nlohmann::json ToJson() const {
        return {{"vibrations", vibrations}, {"sounds", sounds},
                {"music", music},           {"urls", urls},
                {"intents", intents},       {"clipboard", clipboard},
                {"toasts", toasts},         {"reviews", reviews},
                {"consent", consent},       {"ads", ads},
                {"banners", banners}};
    }
};

}  // namespace teavora::platform
