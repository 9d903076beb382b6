#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace teavora::test {

// The game binary run as a user runs it: its exit status and everything it printed.
struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `workingDir`, when given, is where the game runs, so a script's relative dump paths land there.
inline GameRun RunGame(const std::string& arguments, const std::filesystem::path& workingDir = {}) {
    GameRun run;
    std::string command = std::string(TEAVORA_BINARY) + " " + arguments + " 2>&1";
    if (!workingDir.empty()) command = "cd '" + workingDir.string() + "' && " + command;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::filesystem::path Scenario(const std::string& name) {
    return std::filesystem::path(TEAVORA_TEST_DIR) / "scenarios" / name;
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace teavora::test
