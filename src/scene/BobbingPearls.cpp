#include "scene/BobbingPearls.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void BobbingPearls::Update() {
    const double turn = 2 * std::numbers::pi * time().time / kPeriodSeconds;
    int i = 0;
    for (const auto& child : gameObject().children()) {
        auto* rect = child->GetComponent<teavora::ui::RectTransform>();
        if (!rect) continue;
        const double phase = turn - kPhaseStep * i++;
        // Only the upper half of the wave: each pearl hops and rests on the line.
        rect->anchoredPosition.y = kAmplitude * static_cast<float>(std::max(0.0, std::sin(phase)));
    }
}
