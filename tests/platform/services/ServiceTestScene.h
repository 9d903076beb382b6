/*
 * Gives service tests their common surroundings: a loaded scene driven by hand at a fixed frame
 * time, a log that keeps errors, and a data directory of their own. The constructor empties and
 * creates the directory before it loads the scene, and the destructor deletes it. In between a
 * test can set the sandbox, advance frames or seconds, and read back the JSON lines a service
 * wrote.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/net/Reachability.h"
#include "platform/services/DeviceRecord.h"
#include "platform/services/Sandbox.h"

namespace teavora::platform::testing {

// Keeps the error lines, so a test can see what a service reported.
class ErrorLog final : public engine::Logger {
  public:
    void Info(std::string_view) override {}
    void Warning(std::string_view) override {}
    void Error(std::string_view text) override { errors.emplace_back(text); }
    std::vector<std::string> errors;
};

// A loaded, empty scene whose frames advance at 60 per second, with what the simulated services
// need around it and a fresh data directory.
class ServiceTestScene : public ::testing::Test {
  protected:
    static constexpr float kFrameSeconds = 1.0f / 60;

    ServiceTestScene() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterized tests contain slashes, which would split the directory name into
        // nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test name keep parallel runs apart; the removal below clears what
        // an earlier process with the same id may have left.
        dataDir = std::filesystem::temp_directory_path() /
                  ("teavora-services-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        scene.Load();
    }
    ~ServiceTestScene() override { std::filesystem::remove_all(dataDir); }

    void UseSandbox(const char* json) { sandbox = Sandbox(nlohmann::json::parse(json)); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrameSeconds);
    }
    void RunSeconds(double seconds) {
        // Rounds up to whole frames: 0.02 s is about 1.2 frames and runs 2. The small subtraction
        // keeps a quotient a hair above a whole number from costing an extra frame.
        RunFrames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
    }
    std::vector<nlohmann::json> ReadLines(const char* fileName) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / fileName);
        // A missing file gives an empty list, while a line that is not valid JSON throws and fails
        // the test.
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Must stay declared before the scene, which is constructed with it and destroyed before it.
    ErrorLog log;
    engine::Scene scene{log};
    Sandbox sandbox;
    DeviceRecord record;
    Reachability network{true};
    std::filesystem::path dataDir;
};

}  // namespace teavora::platform::testing
