/*
 * Queues each pointer event as game input, then hit-tests presses and releases through the
 * renderer. Press stores one target, an ad control or otherwise a button; Release tests again,
 * acts only on a match and clears it. Move only queues, so sliding off and back still clicks.
 */
#include "platform/web/PointerRouter.h"

#include "platform/ads/AdStage.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace teavora::web {

void PointerRouter::Press(float x, float y) {
    input_.QueuePress(x, y);
    adControl_ = renderer_.AdControlAt(screen_, x, y);
    pressed_ = adControl_ == Control::None ? renderer_.ButtonAt(scene_, screen_, x, y) : nullptr;
    pressedRef_ = pressed_ ? pressed_->gameObject().ref() : engine::Ref<engine::GameObject>();
}

void PointerRouter::Move(float x, float y) {
    input_.QueuePointerMove(x, y);
}

void PointerRouter::Release(float x, float y) {
    // QueueRelease takes no position, so the final one is queued as a move first.
    input_.QueuePointerMove(x, y);
    input_.QueueRelease();
    const Control control = renderer_.AdControlAt(screen_, x, y);
    if (adControl_ != Control::None && control == adControl_) {
        if (control == Control::Close) stage_.Close();
        if (control == Control::Reward) stage_.GrantRewardAndClose();
        if (control == Control::Body) stage_.ClickFullScreen();
    } else if (pressed_ && pressedRef_ && control == Control::None &&
               renderer_.ButtonAt(scene_, screen_, x, y) == pressed_) {
        pressed_->Click();
    }
    pressed_ = nullptr;
    pressedRef_ = {};
    adControl_ = Control::None;
}

}  // namespace teavora::web
