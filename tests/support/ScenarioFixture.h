#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace teavora::test {

// The real game binary playing a scenario headless in a directory of its own: the dumps the
// scenario writes land there, the data directory is a folder in it, and the final dump is
// final.json.
class ScenarioFixture : public ::testing::Test {
  protected:
    // How a run differs from the plain one: Run().Sandbox(file).Seed(2)...
    struct Run {
        std::string sandbox;        // a sandbox file (a path), or none
        std::string data = "data";  // the data directory, inside `dir`
        std::string extra;          // more arguments
        int seed = 1;
        Run& Sandbox(std::string file) { return sandbox = std::move(file), *this; }
        Run& Data(std::string folder) { return data = std::move(folder), *this; }
        Run& Extra(std::string arguments) { return extra = std::move(arguments), *this; }
        Run& Seed(int value) { return seed = value, *this; }
    };
    static constexpr const char* kClock = "2026-12-22T10:00:00";

    // Plays `script` (a file of tests/scenarios; empty: three seconds of no script) and returns
    // its final dump.
    nlohmann::json Play(const std::string& script, const Run& run) {
        std::string arguments = "--headless --seed " + std::to_string(run.seed) + " --clock " +
                                kClock + " --data-dir " + (dir / run.data).string() +
                                " --dump final.json";
        arguments += script.empty() ? " --seconds 3" : " --script " + Scenario(script).string();
        if (!run.sandbox.empty()) arguments += " --sandbox " + run.sandbox;
        if (!run.extra.empty()) arguments += " " + run.extra;
        const auto result = RunGame(arguments, dir.path());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return Dump("final");
    }
    nlohmann::json Play(const std::string& script) { return Play(script, Run{}); }
    // A dump the scenario wrote (`name`.json).
    nlohmann::json Dump(const std::string& name) const { return ReadJson(dir / (name + ".json")); }

    // Diagnostic lines that contain `fragment`.
    static int LogCount(const nlohmann::json& dump, const std::string& fragment) {
        int n = 0;
        for (const auto& line : dump["log"])
            n += line["text"].get<std::string>().find(fragment) != std::string::npos;
        return n;
    }
    // Diagnostic lines that read exactly `text`.
    static int LogLines(const nlohmann::json& dump, const std::string& text) {
        int n = 0;
        for (const auto& line : dump["log"]) n += line["text"] == text;
        return n;
    }
    // Analytics events of that name that were sent.
    static int EventCount(const nlohmann::json& dump, const std::string& name) {
        int n = 0;
        for (const auto& e : dump["events"]) n += e["name"] == name && e["sent"] == true;
        return n;
    }
    static bool Contains(const nlohmann::json& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }

    TempDir dir;
};

}  // namespace teavora::test
