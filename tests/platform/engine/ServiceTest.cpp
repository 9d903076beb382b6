#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>
#include <utility>

#include "EngineFixture.h"

namespace teavora::engine::testing {
namespace {

template <int N>
struct Service {
    int value = N;
};

// A scene's services, as many as the game wires (its table grows as they are provided): each is
// found as its own type, one provided again replaces the first, and one never provided is not
// found.
TEST(SceneServices, EachProvidedTypeIsFoundAndAReplacementWins) {
    RecordingLogger log;
    Scene scene{log};
    constexpr int kCount = 24;
    auto services = []<int... N>(std::integer_sequence<int, N...>) {
        return std::tuple<Service<N>...>{};
    }
    (std::make_integer_sequence<int, kCount>{});
    std::apply([&](auto&... s) { (scene.Provide(s), ...); }, services);

    bool allFound = true;
    std::apply(
        [&](auto&... s) {
            ((allFound &= scene.FindService<std::decay_t<decltype(s)>>() == &s), ...);
        },
        services);
    EXPECT_TRUE(allFound);

    Service<3> other;
    scene.Provide(other);
    EXPECT_EQ(scene.FindService<Service<3>>(), &other);
    EXPECT_EQ(scene.FindService<Service<4>>(), &std::get<4>(services));
    EXPECT_EQ(scene.FindService<Service<kCount>>(), nullptr);
}

}  // namespace
}  // namespace teavora::engine::testing
