#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace teavora::app {

// The build's settings (assets/build_settings.json): the product name and application
// identifier, the contact address, the store page prefix, the ad networks' live unit ids and
// application key. Never literals in the logic.
struct BuildSettings {
    std::string productName;
    std::string applicationIdentifier;
    std::string contactEmail;
    std::string storePagePrefix;
    nlohmann::json admob = nlohmann::json::object();
    nlohmann::json ironsource = nlohmann::json::object();

    static std::optional<BuildSettings> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace teavora::app
