#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace teavora::test {

// What one robustness pass did and found. Each suite adds its counts to the report file named by
// $TEAVORA_ROBUSTNESS_REPORT (one "name value" per line), which scripts/robustness sums into its
// table; without it the counts only show in the test's output.
struct RobustnessTally {
    std::int64_t runs = 0, commands = 0, kills = 0, crashes = 0, hangs = 0;
    std::int64_t corruptStores = 0, lostWrites = 0;

    void Report() const {
        const char* file = std::getenv("TEAVORA_ROBUSTNESS_REPORT");
        if (!file || !*file) return;
        std::ofstream out(file, std::ios::app);
        out << "runs " << runs << "\ncommands " << commands << "\nkills " << kills << "\ncrashes "
            << crashes << "\nhangs " << hangs << "\ncorrupt " << corruptStores << "\nlost "
            << lostWrites << "\n";
    }
};

// How long a pass may run: $TEAVORA_ROBUSTNESS_SECONDS (scripts/robustness --long), else the
// short pass CI runs.
inline std::chrono::steady_clock::duration RobustnessBudget(double shortPassSeconds) {
    double seconds = shortPassSeconds;
    if (const char* text = std::getenv("TEAVORA_ROBUSTNESS_SECONDS")) {
        if (double asked = std::atof(text); asked > 0) seconds = asked;
    }
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace teavora::test
