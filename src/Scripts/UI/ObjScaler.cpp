#include "Scripts/UI/ObjScaler.h"

#include "Scripts/UI/ScreenSize.h"
#include "platform/engine/GameObject.h"

ObjScaler* ObjScaler::scaler = nullptr;

void ObjScaler::Awake() {
    scaler = this;
    Fit();
}

void ObjScaler::OnScreenChanged() {
    Fit();
}

void ObjScaler::Fit() {
    const teavora::ui::Screen screen = ScreenSize::Of(*this);
    curWid = static_cast<float>(screen.width);
    curHei = static_cast<float>(screen.height);
    ratioH = baseHeight / curHei;
    ratioW = baseWidth / curWid;
    // A landscape design compares the other way round, so the ratio is always the screen's
    // aspect relative to the design's.
    if (baseWidth > baseHeight) {
        ratio = ratioW / ratioH;
    } else {
        ratio = ratioH / ratioW;
    }
    transform().SetLocalScale(
        {currentScale.x * ratio, currentScale.y * ratio, currentScale.z * ratio});
}
