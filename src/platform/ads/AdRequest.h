#pragma once
#include <map>
#include <string>
#include <vector>

namespace teavora::ads {

// What the game sends with every Admob load: targeting keywords and network extras
// (e.g. "collapsible" = "top" / "bottom" asks for a collapsible banner).
struct AdRequest {
    static constexpr const char* kCollapsibleExtra = "collapsible";

    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;

    AdRequest& AddKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
    AdRequest& AddExtra(std::string key, std::string value) {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
};

}  // namespace teavora::ads
