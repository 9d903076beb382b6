#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "scene/ControlRegistry.h"
#include "scene/UiFactory.h"

// One of the gameplay screen's catalogue lists (the toppings on the right, the backgrounds on
// the left): a scrolling panel between its corner button and the step hints, one slot per item
// under the other. A slot holds the item's frame and icon and, over them, the item's button whose
// first child is the padlock overlay, so a locked item shows the padlock on top of its icon.
class ItemList {
  public:
    enum class Side { Left, Right };
    // How an item's sprite shows on its frame: a shape `size` wide in the middle (a topping),
    // or a picture in the frame's window, its corners rounded by the frame's rim drawn over it
    // (a background's scene).
    struct Icon {
        float size = 0;
        bool framedPicture = false;
        static Icon Shape(float size) { return {size, false}; }
        static Icon FramedPicture() { return {0, true}; }
    };

    // The empty list, sized for `count` items, as the child `name` of `parent`.
    ItemList(UiFactory& ui, teavora::engine::GameObject& parent, const std::string& name, Side side,
             std::size_t count);

    teavora::engine::GameObject& view() const { return *view_; }
    // What scrolls in the list (inside its scroll view): the items' slots, in order.
    teavora::engine::GameObject& content() const { return *content_; }

    // One item per entry, in their order: an `Item` behaviour (a CatalogItem) with the entry's
    // index and lock, named `name` + index, its button a control named `name[index]`.
    template <class Item, class Entry>
    void AddItems(ControlRegistry& controls, const std::vector<Entry>& entries,
                  const std::string& name, Icon icon) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string index = std::to_string(i);
            teavora::engine::GameObject& item = AddSlot(name + index, i, entries[i].sprite, icon);
            auto& button = item.AddComponent<teavora::ui::Button>();
            auto& behaviour = item.AddComponent<Item>();
            behaviour.id = static_cast<int>(i);
            behaviour.isLock = entries[i].locked;
            controls.Add(name + "[" + index + "]", button);
        }
    }

  private:
    // The slot at `index` with its icon; returns the object that becomes the item.
    teavora::engine::GameObject& AddSlot(const std::string& name, std::size_t index,
                                         const std::string& sprite, Icon icon);

    UiFactory* ui_;
    teavora::engine::GameObject* view_;
    teavora::engine::GameObject* content_;
};
