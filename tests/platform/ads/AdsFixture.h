/*
 * Gives ad tests a loaded scene, a stage and two simulated networks, all on time that the test
 * advances. Build creates them and has to run before Frames or Seconds, which use the scene.
 * Handlers made by Hear append to one shared list, so a single comparison checks both what was
 * raised and in what order.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ads/AdStage.h"
#include "platform/ads/SimulatedAdmob.h"
#include "platform/ads/SimulatedIronSource.h"
#include "platform/engine/Scene.h"
#include "platform/services/DeviceRecord.h"
#include "platform/services/Sandbox.h"

namespace teavora::ads::testing {

class RecordingLogger final : public engine::Logger {
  public:
    void Info(std::string_view text) override { lines.push_back("info: " + std::string(text)); }
    void Warning(std::string_view text) override {
        lines.push_back("warning: " + std::string(text));
    }
    void Error(std::string_view text) override { lines.push_back("error: " + std::string(text)); }
    // Lines start with their level, so a fragment such as "error: " matches by level as well as by
    // text.
    bool Has(std::string_view fragment) const {
        for (const auto& line : lines) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

// A loaded scene with both simulated networks on one stage, driven by the "ads" sandbox section
// the test gives. Frames advance at 1/60 s.
class AdsFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    // May be called again to start over with another sandbox; heard, log, record and the state of
    // net carry over.
    void Build(nlohmann::json ads = nlohmann::json::object()) {
        TearDown();  // networks before the stage and the scene they use
        sandbox = platform::Sandbox(nlohmann::json{{"ads", std::move(ads)}});
        scene = std::make_unique<engine::Scene>(log);
        scene->calendar().Simulate(*engine::Calendar::ParseLocal("2024-05-01T12:00:00"));
        scene->CreateObject("root");
        scene->Load();
        stage = std::make_unique<AdStage>(*scene, record);
        admob = std::make_unique<SimulatedAdmob>(*scene, sandbox, net, *stage);
        ironSource = std::make_unique<SimulatedIronSource>(*scene, sandbox, net, *stage);
    }
    void TearDown() override {
        ironSource.reset();
        admob.reset();
        stage.reset();
        scene.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Frame(kFrame);
    }
    // Rounds to the nearest whole frame: 1.1 s becomes 66 frames.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // Events in the order the handlers heard them.
    std::vector<std::string> heard;
    // The generic parameters let one handler fit events of different signatures; the arguments are
    // ignored.
    auto Hear(std::string what) {
        return [this, what](const auto&...) { heard.push_back(what); };
    }

    RecordingLogger log;
    platform::Sandbox sandbox;
    platform::Reachability net{true};
    platform::DeviceRecord record;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<AdStage> stage;
    std::unique_ptr<SimulatedAdmob> admob;
    std::unique_ptr<SimulatedIronSource> ironSource;
};

}  // namespace teavora::ads::testing
