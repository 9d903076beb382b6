#include "scene/UiFactory.h"

#include <algorithm>

#include "Scripts/Services/AudioManager.h"
#include "Scripts/UI/BackgroundFit.h"
#include "Scripts/UI/BannerSpace.h"
#include "Scripts/UI/SafeArea.h"
#include "Scripts/UI/ScalerUI.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

using teavora::engine::GameObject;

namespace {
const teavora::ui::Color kVeil = teavora::ui::Color::Rgb(0x000000, 0.55f);
// A step's own veil: the cream of the cards, the screen behind it a faint memory.
const teavora::ui::Color kLightVeil = teavora::ui::Color::Rgb(0xFFF6EA, 0.92f);
constexpr float kDesignWidth = 1080;  // the design screen the layout is made for
constexpr float kDesignHeight = 1920;
constexpr float kCornerSize = 120;
constexpr float kCornerInset = -40;
constexpr float kTopBarY = 0.94f;
constexpr float kBackSize = 150;
constexpr float kBackInset = 110;
// Of a button's height: its label stays this far in from either end and, in all, from the top
// and bottom.
constexpr float kLabelSideRoom = 0.25f;
constexpr float kLabelTopBottomRoom = 0.2f;
// Of the label's font size: a box this high holds one line of Latin text (1.36 sizes) and one
// of Arabic (2.11) shrunk by a tenth, but two Latin lines only once shrunk by a third, by when
// a label such as "Bahasa Indonesia" fits on one.
constexpr float kLabelOneLine = 1.9f;
}  // namespace

GameObject& UiFactory::Element(GameObject& parent, std::string name, const RectSpec& rect) {
    GameObject& o = scene_.CreateObject(std::move(name), &parent);
    auto& rt = o.AddComponent<teavora::ui::RectTransform>();
    rt.anchorMin = rect.anchorMin;
    rt.anchorMax = rect.anchorMax;
    rt.pivot = rect.pivot;
    rt.anchoredPosition = rect.position;
    rt.sizeDelta = rect.size;
    return o;
}

GameObject& UiFactory::Canvas(std::string name, int sortingOrder) {
    GameObject& o = scene_.CreateObject(std::move(name));
    o.AddComponent<teavora::ui::RectTransform>().Fill();
    o.AddComponent<teavora::ui::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = o.AddComponent<teavora::ui::CanvasScaler>();
    scaler.referenceWidth = kDesignWidth;
    scaler.referenceHeight = kDesignHeight;
    auto& fit = o.AddComponent<ScalerUI>();
    fit.baseWidth = kDesignWidth;
    fit.baseHeight = kDesignHeight;
    fit.scaler = &scaler;
    return o;
}

GameObject& UiFactory::SafePanel(GameObject& parent, std::string name) {
    GameObject& o = Element(parent, std::move(name), RectSpec::Fill());
    o.AddComponent<SafeArea>();
    return o;
}

GameObject& UiFactory::AboveBanner(GameObject& safePanel) {
    GameObject& o = Element(safePanel, "aboveBanner", RectSpec::Fill());
    o.AddComponent<BannerSpace>();
    return o;
}

teavora::ui::Image& UiFactory::Background(GameObject& parent, std::string name,
                                          std::string sprite) {
    teavora::ui::Image& img = Image(parent, std::move(name), RectSpec::Fill(), std::move(sprite));
    auto* rt = img.gameObject().GetComponent<teavora::ui::RectTransform>();
    rt->aspectMode = teavora::ui::RectTransform::AspectMode::EnvelopeParent;
    rt->aspectRatio = kDesignWidth / kDesignHeight;
    auto& fit = img.gameObject().AddComponent<BackgroundFit>();
    fit.artAspect = rt->aspectRatio;
    fit.rect = rt;
    return img;
}

GameObject& UiFactory::Panel(GameObject& parent, std::string name, const RectSpec& rect,
                             std::string sprite, teavora::ui::Color color) {
    GameObject& o = Element(parent, std::move(name), rect);
    if (!sprite.empty()) {
        auto& img = o.AddComponent<teavora::ui::Image>();
        img.sprite = std::move(sprite);
        img.color = color;
    }
    return o;
}

teavora::ui::Image& UiFactory::Image(GameObject& parent, std::string name, const RectSpec& rect,
                                     std::string sprite) {
    GameObject& o = Element(parent, std::move(name), rect);
    auto& img = o.AddComponent<teavora::ui::Image>();
    img.sprite = std::move(sprite);
    return img;
}

teavora::ui::Text& UiFactory::Label(GameObject& parent, std::string name, const RectSpec& rect,
                                    std::string text, std::string labelId, float fontSize) {
    GameObject& o = Element(parent, std::move(name), rect);
    auto& t = o.AddComponent<teavora::ui::Text>();
    t.text = std::move(text);
    t.labelId = std::move(labelId);
    t.fontSize = fontSize;
    return t;
}

teavora::ui::Button& UiFactory::Button(GameObject& parent, std::string name, const RectSpec& rect,
                                       std::string sprite, std::string labelText,
                                       std::string labelId) {
    GameObject& o = Element(parent, std::move(name), rect);
    auto& img = o.AddComponent<teavora::ui::Image>();
    const bool visible = !sprite.empty();  // no picture: a touch area, which stays silent
    img.sprite = std::move(sprite);
    auto& button = o.AddComponent<teavora::ui::Button>();
    // Every button of the layout answers a tap with a click.
    if (visible) Clicks(button);
    if (!labelText.empty()) {
        // The label keeps to the button's face: clear of the rounded ends and of the shadow
        // under it, and lower than two lines, so a long translation shrinks on one line rather
        // than break into two that fill the button to its edges.
        teavora::ui::Text& label =
            Label(o, "label", RectSpec::Fill(), std::move(labelText), std::move(labelId));
        if (rect.anchorMin == rect.anchorMax) {
            const float height =
                std::min((1 - kLabelTopBottomRoom) * rect.size.y, kLabelOneLine * label.fontSize);
            auto* rt = label.gameObject().GetComponent<teavora::ui::RectTransform>();
            rt->sizeDelta = {-2 * kLabelSideRoom * rect.size.y, height - rect.size.y};
        }
    }
    return button;
}

void UiFactory::Clicks(teavora::ui::Button& button) {
    button.AddListener([] {
        if (AudioManager::Instance)
            AudioManager::Instance->PlaySound(
                std::string(teavora::audio::AudioLibrary::kButtonClick), 1, 1);
    });
}

UiFactory::Dialog UiFactory::ModalDialog(GameObject& parent, std::string name, float width,
                                         float height) {
    GameObject& veil = Panel(parent, std::move(name), RectSpec::Fill(), "dim", kVeil);
    GameObject& safe = AboveBanner(SafePanel(veil, "safeArea"));
    GameObject& card = Panel(safe, "dialog", RectSpec::At(0.5f, 0.5f, width, height), "dialog");
    return {veil, card};
}

UiFactory::Stage UiFactory::VeiledStage(GameObject& parent, std::string name) {
    GameObject& veil =
        Panel(parent, std::move(name), RectSpec::Fill(), teavora::ui::Image::kPlain, kLightVeil);
    veil.GetComponent<teavora::ui::Image>()->raycastTarget = false;
    return {veil, AboveBanner(SafePanel(veil, "safeArea"))};
}

teavora::ui::Button& UiFactory::CornerClose(GameObject& card, std::string name) {
    return Button(card, std::move(name),
                  RectSpec::At(1, 1, kCornerSize, kCornerSize, kCornerInset, kCornerInset),
                  "btn_close");
}

teavora::ui::Button& UiFactory::BackButton(GameObject& parent, std::string name) {
    return Button(parent, std::move(name),
                  RectSpec::At(0, kTopBarY, kBackSize, kBackSize, kBackInset, 0), "btn_back");
}
