/*
 * Turns the listed rectangles and labels round when the applied language changes direction. Follow
 * acts only on a change, because Mirror undoes itself and a second run would bring the old layout
 * back.
 */
#include "Scripts/UI/ReadingDirection.h"

#include "Scripts/GameManager.h"

void ReadingDirection::Mirror(teavora::ui::RectTransform& rect) {
    // Kept because the next assignment overwrites it; anchors 0 to 0.25 become 0.75 to 1.
    const float left = rect.anchorMin.x;
    rect.anchorMin.x = 1 - rect.anchorMax.x;
    rect.anchorMax.x = 1 - left;
    rect.pivot.x = 1 - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

void ReadingDirection::Follow() {
    const bool rightToLeft =
        GameManager::instance && ReadsRightToLeft(GameManager::instance->curLanguage);
    if (rightToLeft == rightToLeft_) return;
    rightToLeft_ = rightToLeft;
    for (auto* rect : mirrored) {
        if (rect) Mirror(*rect);
    }
    using Align = teavora::ui::Text::Align;
    for (auto* text : aligned) {
        if (!text) continue;
        if (text->align == Align::Left) {
            text->align = Align::Right;
        } else if (text->align == Align::Right) {
            text->align = Align::Left;
        }
    }
}
