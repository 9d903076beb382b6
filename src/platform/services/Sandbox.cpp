#include "platform/services/Sandbox.h"

#include <fstream>

namespace teavora::platform {

Sandbox::Sandbox(nlohmann::json root) : root_(std::move(root)) {
    if (!root_.is_object()) root_ = nlohmann::json::object();
}

std::optional<nlohmann::json> Sandbox::ReadFile(const std::filesystem::path& path,
                                                std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read sandbox file " + path.string();
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "sandbox file " + path.string() + " is not a JSON object";
        return std::nullopt;
    }
    return j;
}

nlohmann::json Sandbox::Merge(nlohmann::json base, const nlohmann::json& overrides) {
    base.merge_patch(overrides);
    return base;
}

const nlohmann::json& Sandbox::Section(std::string_view name) const {
    static const nlohmann::json kEmpty = nlohmann::json::object();
    auto it = root_.find(name);
    return (it != root_.end() && it->is_object()) ? *it : kEmpty;
}

}  // namespace teavora::platform
