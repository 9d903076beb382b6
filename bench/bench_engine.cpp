// The engine's own costs: one frame of an idle scene the size of the game's, and the routine
// scheduler with many routines waiting on every kind of wait.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Scene.h"

namespace {

using namespace teavora::engine;

constexpr float kFrame = 1.0f / 60;

// Stands in for the game's idle behaviours: a little work in Update, now and then a fixed step.
class Idler final : public Behaviour {
  public:
    float sway = 0;

  protected:
    void Update() override { sway += time().deltaTime; }
    void FixedUpdate() override { transform().SetLocalRotationZ(sway); }
};

// A tree like the idle scene: a few roots, panels under them, widgets under the panels, one
// behaviour per object and a second one on every fourth; a tenth of the panels hidden.
std::unique_ptr<Scene> IdleScene(NullLogger& log, int objects) {
    constexpr int kRoots = 4;
    constexpr int kPerPanel = 10;
    constexpr int kSecondBehaviourEvery = 4;
    constexpr int kHiddenPanelEvery = 10;
    auto scene = std::make_unique<Scene>(log);
    int made = 0, panels = 0;
    std::vector<GameObject*> roots;
    for (int r = 0; r < kRoots; ++r) {
        roots.push_back(&scene->CreateObject("Root" + std::to_string(r)));
        roots.back()->AddComponent<Idler>();
        ++made;
    }
    while (made < objects) {
        GameObject& panel = scene->CreateObject("Panel" + std::to_string(panels),
                                                roots[static_cast<std::size_t>(panels % kRoots)]);
        panel.AddComponent<Idler>();
        ++made;
        for (int w = 0; w < kPerPanel && made < objects; ++w, ++made) {
            GameObject& widget = scene->CreateObject("Widget", &panel);
            widget.AddComponent<Idler>();
            if (made % kSecondBehaviourEvery == 0) widget.AddComponent<Idler>();
        }
        if (++panels % kHiddenPanelEvery == 0) panel.SetActive(false);
    }
    scene->Load();
    scene->Frame(kFrame);  // past every Start
    return scene;
}

void BM_IdleSceneFrame(benchmark::State& state) {
    NullLogger log;
    auto scene = IdleScene(log, static_cast<int>(state.range(0)));
    for (auto _ : state) scene->Frame(kFrame);
    state.counters["objects"] = static_cast<double>(scene->liveObjectCount());
}
BENCHMARK(BM_IdleSceneFrame)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

// Each routine waits on one kind in turn, forever, so the live count stays constant.
class Waiter final : public Behaviour {
  public:
    static Routine Loop(int kind, const bool& flag) {
        constexpr int kKinds = 5;
        constexpr double kShortWait = 0.05;
        for (int i = kind;; ++i) {
            switch (i % kKinds) {
                case 0:
                    co_await WaitForSeconds(kShortWait);
                    break;
                case 1:
                    co_await NextFrame{};
                    break;
                case 2:
                    co_await WaitForEndOfFrame{};
                    break;
                case 3: {
                    const std::function<bool()> raised = [&flag] { return flag; };
                    co_await WaitUntil(raised);
                    break;
                }
                default:
                    co_await WaitForFixedUpdate{};
                    break;
            }
        }
    }
};

void BM_RoutineScheduler(benchmark::State& state) {
    NullLogger log;
    Scene scene(log);
    const bool flag = true;
    auto& host = scene.CreateObject("Routines").AddComponent<Waiter>();
    scene.Load();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) host.StartCoroutine(Waiter::Loop(i, flag));
    scene.Frame(kFrame);
    for (auto _ : state) scene.Frame(kFrame);
    state.counters["routines"] = static_cast<double>(scene.liveRoutineCount());
}
BENCHMARK(BM_RoutineScheduler)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
