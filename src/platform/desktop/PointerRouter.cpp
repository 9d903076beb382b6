/*
 * Turns raw pointer events into game input, button clicks and taps on the test ads. Press decides
 * who owns the gesture, first a full-screen ad, then a banner, then the game, and remembers it in
 * adControl_, banner_ or pressed_. Release clicks only if the pointer comes up on the same target,
 * then clears that memory for the next press.
 */
#include "platform/desktop/PointerRouter.h"

#include <algorithm>

#include "platform/ads/AdStage.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace teavora::desktop {

void PointerRouter::Press(float x, float y) {
    last_ = {x, y};
    adControl_ = renderer_.AdControlAt(screen_, x, y);
    banner_ = adControl_ == Control::None ? stage_.BannerAt(screen_, x, y) : std::nullopt;
    // A full-screen ad or a banner lies over the game: the press is theirs alone.
    if (banner_ || adControl_ != Control::None) {
        pressed_ = nullptr;
        pressedRef_ = {};
        return;
    }
    input_.QueuePress(x, y);
    pressed_ = renderer_.ButtonAt(scene_, screen_, x, y);
    pressedRef_ = pressed_ ? pressed_->gameObject().ref() : engine::Ref<engine::GameObject>();
}

void PointerRouter::Move(float x, float y) {
    input_.QueuePointerMove(x, y);
    last_ = {x, y};
}

void PointerRouter::Wheel(float notches) {
    constexpr float kScrollPerNotch = 0.08f;
    if (auto* scroll = renderer_.ScrollViewAt(scene_, screen_, last_.x, last_.y)) {
        // Three notches up from 0.5 give 0.74, and the clamp stops the list at its ends.
        scroll->verticalNormalizedPosition =
            std::clamp(scroll->shownVertical() + notches * kScrollPerNotch, 0.0f, 1.0f);
    }
}

void PointerRouter::Release(float x, float y) {
    last_ = {x, y};
    if (banner_) {
        const auto at = stage_.BannerAt(screen_, x, y);
        // The collapse control and the rest of the banner count as different targets, so sliding
        // from one to the other does nothing.
        if (at && at->index == banner_->index && at->collapse == banner_->collapse) {
            if (at->collapse) {
                stage_.CollapseBanner(at->index);
            } else {
                stage_.ClickBanner(at->index);
            }
        }
        banner_.reset();
        return;
    }
    const Control control = renderer_.AdControlAt(screen_, x, y);
    if (adControl_ != Control::None) {
        if (control == adControl_) {
            if (control == Control::Close) stage_.Close();
            if (control == Control::Reward) stage_.GrantRewardAndClose();
            if (control == Control::Body) stage_.ClickFullScreen();
        }
    } else {
        // The game had the press, so it gets the release wherever it lands.
        input_.QueuePointerMove(x, y);
        input_.QueueRelease();
        // pressedRef_ is tested before pressed_ is used: the button's object may be destroyed
        // between press and release, which would leave pressed_ dangling.
        if (pressed_ && pressedRef_ && control == Control::None &&
            renderer_.ButtonAt(scene_, screen_, x, y) == pressed_) {
            pressed_->Click();
        }
    }
    pressed_ = nullptr;
    pressedRef_ = {};
    adControl_ = Control::None;
}

}  // namespace teavora::desktop
