/*
 * Looks up the scene's screen and returns a copy, or a default-constructed one when it is missing
 * or a side is not positive.
 */
#include "Scripts/UI/ScreenSize.h"

#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"

teavora::ui::Screen ScreenSize::Of(const teavora::engine::Behaviour& behaviour) {
    const auto* screen = behaviour.scene().FindService<teavora::ui::Screen>();
    if (screen && screen->width > 0 && screen->height > 0) return *screen;
    behaviour.log().Warning("Screen fitting: no screen size, laid out for the design screen");
    return {};
}
