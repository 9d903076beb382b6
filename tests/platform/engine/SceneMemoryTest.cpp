// Objects and behaviours built before the scene loads live in its SceneMemory; those made later
// take the heap. Either way a destroyed one runs its destructor at once, whatever base order its
// class has, and the scene gives everything back when it goes (AddressSanitizer checks the
// bytes in the sanitizer build: a stale or wrong address is reported there).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "EngineFixture.h"

namespace teavora::engine::testing::scene_memory_test {
namespace {

using ::testing::ElementsAre;

// Counts its destructions; its Behaviour base sits after another polymorphic base, so the
// object's address is not the behaviour's.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class Counted final : public Tagged, public Behaviour {
  public:
    explicit Counted(int& gone) : gone_(&gone) {}
    ~Counted() override { ++*gone_; }

  private:
    int* gone_;
};
// Bigger than one of the memory's blocks.
class Bulky final : public Behaviour {
  public:
    std::array<char, 48 * 1024> bytes{};
};

TEST(SceneMemory, ObjectsDestroyedEarlyRunTheirHooksAndDestructorsAtOnce) {
    NullLogger log;
    int gone = 0;
    Journal journal;
    {
        Scene scene(log);
        GameObject& built = scene.CreateObject("Built");
        built.AddComponent<Counted>(gone);
        built.AddComponent<Recorder>(journal, "Built").recordFrames = false;
        scene.CreateObject("Child", &built).AddComponent<Counted>(gone);
        scene.Load();
        GameObject& made = scene.CreateObject("Made");  // after the load: on the heap
        made.AddComponent<Counted>(gone);
        scene.Frame(kFrame);
        journal.Take();

        scene.Destroy(built);
        scene.Destroy(made);
        scene.Frame(kFrame);
        EXPECT_EQ(gone, 3) << "destroyed objects' behaviours go at the end of the frame";
        EXPECT_THAT(journal.Take(), ElementsAre("Built.OnDisable", "Built.OnDestroy"));
        EXPECT_EQ(scene.Find("Built"), nullptr);
        EXPECT_EQ(scene.liveObjectCount(), 0u);
    }
    EXPECT_EQ(gone, 3);
}

TEST(SceneMemory, ManyObjectsBigBehavioursAndListsGrowingAfterTheLoad) {
    NullLogger log;
    int gone = 0;
    {
        Scene scene(log);
        GameObject& container = scene.CreateObject("Container");
        constexpr int kBuilt = 600;  // several of the memory's blocks
        for (int i = 0; i < kBuilt; ++i) {
            GameObject& o = scene.CreateObject("Object" + std::to_string(i), &container);
            o.AddComponent<Counted>(gone);
            if (i % 100 == 0) o.AddComponent<Bulky>().bytes.back() = 'x';
        }
        scene.Load();
        // The container's child list, made while building, keeps growing once the scene runs.
        constexpr int kMade = 300;
        for (int i = 0; i < kMade; ++i) {
            scene.CreateObject("Piece", &container).AddComponent<Counted>(gone);
        }
        EXPECT_EQ(container.childCount(), std::size_t{kBuilt + kMade});
        for (std::size_t i = 0; i < container.childCount(); i += 2)
            scene.Destroy(container.child(i));
        scene.Frame(kFrame);
        EXPECT_EQ(gone, (kBuilt + kMade) / 2);
        EXPECT_EQ(container.child(0).name(), "Object1");
        EXPECT_EQ(container.child(0).GetComponent<Counted>()->tag, 7);
    }
    EXPECT_EQ(gone, 600 + 300);
}

}  // namespace
}  // namespace teavora::engine::testing::scene_memory_test
