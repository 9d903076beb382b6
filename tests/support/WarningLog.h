#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Logger.h"

namespace teavora::test {

// Keeps the warnings and errors a test's scene writes, so the test can ask what was said.
class WarningLog final : public engine::Logger {
  public:
    void Info(std::string_view) override {}
    void Warning(std::string_view text) override { warnings.emplace_back(text); }
    void Error(std::string_view text) override { errors.emplace_back(text); }
    // True when some warning contains `part`.
    bool Warned(std::string_view part) const {
        for (const auto& w : warnings) {
            if (w.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> warnings, errors;
};

}  // namespace teavora::test
