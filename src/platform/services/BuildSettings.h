#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace teavora::services {

// The build's settings (assets/build_settings.json): the product name and application
// identifier, the contact address, the store page prefix, the ad networks' live unit ids and
// application key, and in `switches` the ad service's scene values by their field names. Never
// literals in the logic. A run may lay its own file over them key by key (objects merged).
struct BuildSettings {
    std::string productName;
    std::string applicationIdentifier;
    std::string contactEmail;
    std::string storePagePrefix;
    nlohmann::json admob = nlohmann::json::object();
    nlohmann::json ironsource = nlohmann::json::object();
    // Ad service switches: the bool ones and the two ints below, each optional.
    nlohmann::json switches = nlohmann::json::object();

    // The switches that are whole numbers; every other switch is true or false.
    static constexpr const char* kIntSwitches[] = {"limitTimeShowAOA", "desTimeWaitInters"};
    static constexpr const char* kBoolSwitches[] = {
        "admob",     "ironsource", "bannerAdmob", "intersAdmob", "rewardAdmob",
        "AOAAdmob",  "bannerIrs",  "intersIrs",   "rewardIrs",   "intersAlv",
        "rewardAlv", "noAds",      "isTestMode",  "freeReward",  "showAOAFirstOpen"};

    // `file` with `overlay` laid over it. On failure returns nullopt and says why in `error`.
    static std::optional<BuildSettings> Load(const std::filesystem::path& file,
                                             const nlohmann::json& overlay, std::string& error);
    static std::optional<BuildSettings> Load(const std::filesystem::path& file,
                                             std::string& error) {
        return Load(file, nlohmann::json::object(), error);
    }
    // A run's file to lay over the shipped settings: a JSON object whose switches are sound.
    // On failure returns nullopt and says why in `error`.
    static std::optional<nlohmann::json> ReadOverlay(const std::filesystem::path& file,
                                                     std::string& error);
    // What is wrong with the "switches" of `settings` (an unknown name, a wrong type), if
    // anything.
    static std::optional<std::string> CheckSwitches(const nlohmann::json& settings);
};

}  // namespace teavora::services
