#pragma once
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

namespace teavora::web {

// What the finger (or the mouse) does to the game: the pointer state always, and a click on the
// button (or test-ad control) under it when it goes down and up on the same one, as on a phone.
// Positions are screen pixels, y down. Main thread only.
class PointerRouter {
  public:
    PointerRouter(platform::Input& input, desktop::SoftwareRenderer& renderer,
                  const engine::Scene& scene, const ui::Screen& screen, ads::AdStage& stage)
        : input_(input), renderer_(renderer), scene_(scene), screen_(screen), stage_(stage) {}

    void Press(float x, float y);
    void Move(float x, float y);
    void Release(float x, float y);

  private:
    using Control = desktop::SoftwareRenderer::AdControl;
    platform::Input& input_;
    desktop::SoftwareRenderer& renderer_;
    const engine::Scene& scene_;
    const ui::Screen& screen_;
    ads::AdStage& stage_;
    ui::Button* pressed_ = nullptr;
    engine::Ref<engine::GameObject> pressedRef_;  // the button's object may go before release
    Control adControl_ = Control::None;
};

}  // namespace teavora::web
