#include "scene/ItemList.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "scene/GameplayLayout.h"
#include "scene/art/UiArt.h"

using teavora::engine::GameObject;
using namespace gameplay_layout;

namespace {
// A list stands this far in from its screen edge.
constexpr float kListEdgeInset = 10;
// The items' scrolling rectangle starts this far below the panel's top and ends this far above
// its bottom: past the card's margin and where its rounded corners meet the items' sides.
constexpr float kListClipTop = 28;
constexpr float kListClipBottom = 36;
// A framed picture reaches this far past the frame's window on every side, under its rim.
constexpr float kPictureBleed = 2;

float ItemY(std::size_t index) {
    return -(kListItemGap + kListItemSize / 2 +
             static_cast<float>(index) * (kListItemSize + kListItemGap));
}
}  // namespace

ItemList::ItemList(UiFactory& ui, GameObject& parent, const std::string& name, Side side,
                   std::size_t count)
    : ui_(&ui) {
    const bool leftSide = side == Side::Left;
    const float x = leftSide ? 0.0f : 1.0f;
    const float dx =
        leftSide ? kListWidth / 2 + kListEdgeInset : -(kListWidth / 2 + kListEdgeInset);
    const float height = static_cast<float>(count) * (kListItemSize + kListItemGap) + kListItemGap;
    const float top = kHintHeight / 2 + kListTopGap;  // below the hints' band
    GameObject& list = ui.Panel(parent, name,
                                {{x, 0},
                                 {x, kHintY},
                                 {0.5f, 0.5f},
                                 {dx, (kListBottom - top) / 2},
                                 {kListWidth, -(kListBottom + top)}},
                                "list_panel");
    list.AddComponent<teavora::ui::Animator>();
    // The items scroll in a rectangle inside the panel's rounded card, so an item cut at the
    // rectangle's edge never shows beyond the card's rounded top or bottom.
    GameObject& viewport = ui.Panel(list, "viewport",
                                    {{0, 0},
                                     {1, 1},
                                     {0.5f, 0.5f},
                                     {0, (kListClipBottom - kListClipTop) / 2},
                                     {0, -(kListClipTop + kListClipBottom)}});
    viewport.AddComponent<teavora::ui::ScrollRect>();
    content_ = &ui.Panel(viewport, "content",
                         {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kListWidth, height}});
    view_ = &list;
}

GameObject& ItemList::AddSlot(const std::string& name, std::size_t index, const std::string& sprite,
                              Icon icon) {
    GameObject& slot = ui_->Panel(
        *content_, name + "Slot",
        {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, ItemY(index)}, {kListItemSize, kListItemSize}},
        "item_frame");
    if (icon.framedPicture) {
        // The window's box in the frame's picture (y down) as a rect about the slot's centre.
        const teavora::art::Box window =
            teavora::art::UiArt::PictureWindow(kListItemSize, kListItemSize);
        const float centreY = kListItemSize / 2 - (window.y0 + window.y1) / 2;
        ui_->Image(slot, "icon",
                   RectSpec::At(0.5f, 0.5f, window.x1 - window.x0 + 2 * kPictureBleed,
                                window.y1 - window.y0 + 2 * kPictureBleed, 0, centreY),
                   sprite)
            .raycastTarget = false;
        ui_->Image(slot, "frame", RectSpec::Fill(), "picture_frame").raycastTarget = false;
    } else {
        ui_->Image(slot, "icon", RectSpec::At(0.5f, 0.5f, icon.size, icon.size), sprite)
            .raycastTarget = false;
    }
    // An image without a picture: the button's touch area.
    GameObject& item = ui_->Panel(slot, name, RectSpec::Fill());
    item.AddComponent<teavora::ui::Image>();
    ui_->Panel(item, "lock", RectSpec::Fill(), "lock_overlay").SetActive(false);
    return item;
}
