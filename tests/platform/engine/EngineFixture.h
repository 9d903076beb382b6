#pragma once
// Small helpers shared by the engine suites: a journal of hook calls, a behaviour that writes
// "Name.Hook" into it (with an optional action per hook), and a logger that keeps its lines.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Scene.h"

namespace teavora::engine::testing {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // What was written since the last Take, and forget it.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class RecordingLogger final : public Logger {
  public:
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    void Info(std::string_view) override {}
    void Warning(std::string_view text) override { warnings.emplace_back(text); }
    void Error(std::string_view text) override { errors.emplace_back(text); }
};

// Writes "Name.Hook" for every hook; `on["Hook"]` (if set) runs right after the line is written.
class Recorder : public Behaviour {
  public:
    Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
    std::map<std::string, std::function<void()>, std::less<>> on;
    bool recordFrames = true;  // FixedUpdate/Update lines; off where only the lifecycle matters

    using Behaviour::SetUpdateWanted;
    using Behaviour::StartCoroutine;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate", recordFrames); }
    void Update() override { Note("Update", recordFrames); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }

  private:
    void Note(std::string_view hook, bool write = true) {
        if (write) journal_->Add(name_ + "." + std::string(hook));
        if (auto it = on.find(hook); it != on.end() && it->second) it->second();
    }
    Journal* journal_;
    std::string name_;
};

inline constexpr float kFrame = 1.0f / 60;

}  // namespace teavora::engine::testing
