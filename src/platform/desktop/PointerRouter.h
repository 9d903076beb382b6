#pragma once
#include <optional>

#include "platform/ads/AdStage.h"
#include "platform/desktop/SoftwareRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace teavora::engine {
class GameObject;
class Scene;
}  // namespace teavora::engine
namespace teavora::platform {
class Input;
}
namespace teavora::ui {
class Button;
struct Screen;
}  // namespace teavora::ui

namespace teavora::desktop {

// What the finger (or the mouse) does to the game, in the window and in the page: the pointer
// state (unless it presses on a full-screen ad or a banner, which lie over the game: then the
// game sees neither that press nor its release), and a click on the button,
// test-ad control or banner under it when it goes down and up on the same one, as on a phone; a
// mouse wheel scrolls the list under the pointer. Positions are screen pixels, y down. Main
// thread only.
class PointerRouter {
  public:
    PointerRouter(platform::Input& input, SoftwareRenderer& renderer, const engine::Scene& scene,
                  const ui::Screen& screen, ads::AdStage& stage)
        : input_(input), renderer_(renderer), scene_(scene), screen_(screen), stage_(stage) {}

    void Press(float x, float y);
    void Move(float x, float y);
    void Release(float x, float y);
    // Notches of a mouse wheel (positive: up), where the pointer last was.
    void Wheel(float notches);

  private:
    using Control = SoftwareRenderer::AdControl;
    platform::Input& input_;
    SoftwareRenderer& renderer_;
    const engine::Scene& scene_;
    const ui::Screen& screen_;
    ads::AdStage& stage_;
    ui::Button* pressed_ = nullptr;
    engine::Ref<engine::GameObject> pressedRef_;  // the button's object may go before release
    Control adControl_ = Control::None;
    std::optional<ads::AdStage::BannerHit> banner_;  // the banner the press landed on
    engine::Vector2 last_;                           // where the pointer was last
};

}  // namespace teavora::desktop
