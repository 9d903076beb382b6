#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Where a UI element sits in its parent, in design-screen units (1080 x 1920).
struct RectSpec {
    teavora::engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    teavora::engine::Vector2 pivot{0.5f, 0.5f};
    teavora::engine::Vector2 position, size{100, 100};

    static RectSpec Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
    // Centred on the point (ax, ay) of the parent (fractions), offset by (dx, dy), w x h big.
    static RectSpec At(float ax, float ay, float w, float h, float dx = 0, float dy = 0) {
        return {{ax, ay}, {ax, ay}, {0.5f, 0.5f}, {dx, dy}, {w, h}};
    }
    // A full-width strip at the bottom (ay 0) or top (ay 1) of the parent.
    static RectSpec Strip(float ay, float height) {
        return {{0, ay}, {1, ay}, {0.5f, ay}, {0, 0}, {0, height}};
    }
};

// Builds UI elements with their rect transforms: a panel, an image, a label, a button, and the
// few shapes every screen shares (a dialog over a veil, its close corner, the back button).
class UiFactory {
  public:
    // A modal dialog: a veil over the whole parent that takes every touch, and a card centred in
    // the safe area above the banner band on it.
    struct Dialog {
        teavora::engine::GameObject& veil;
        teavora::engine::GameObject& card;
    };

    // A card's title is this wide at most, so it keeps clear of the close corner.
    static constexpr float kCardTitleWidth = 640;

    explicit UiFactory(teavora::engine::Scene& scene) : scene_(scene) {}

    // A canvas over the whole screen, its scaler fitted to the screen's aspect (ScalerUI).
    teavora::engine::GameObject& Canvas(std::string name, int sortingOrder);
    // A full-screen rectangle anchored to the safe area (SafeArea): what a screen shows that
    // must keep clear of notches goes in it; backgrounds and veils stay outside, on the canvas.
    teavora::engine::GameObject& SafePanel(teavora::engine::GameObject& parent, std::string name);
    // The part of a safe panel above the banner band (BannerSpace): every screen that can have a
    // banner at its bottom puts its controls in it, so no button is ever under a banner.
    teavora::engine::GameObject& AboveBanner(teavora::engine::GameObject& safePanel);
    // A picture covering the whole parent at the design screen's aspect, never stretched.
    teavora::ui::Image& Background(teavora::engine::GameObject& parent, std::string name,
                                   std::string sprite);
    teavora::engine::GameObject& Panel(teavora::engine::GameObject& parent, std::string name,
                                       const RectSpec& rect, std::string sprite = "",
                                       teavora::ui::Color color = teavora::ui::Color::White());
    teavora::ui::Image& Image(teavora::engine::GameObject& parent, std::string name,
                              const RectSpec& rect, std::string sprite);
    teavora::ui::Text& Label(teavora::engine::GameObject& parent, std::string name,
                             const RectSpec& rect, std::string text, std::string labelId = "",
                             float fontSize = 56);
    teavora::ui::Button& Button(teavora::engine::GameObject& parent, std::string name,
                                const RectSpec& rect, std::string sprite,
                                std::string labelText = "", std::string labelId = "");
    // A tap on the button clicks. Buttons with a picture click already; this is for those whose
    // picture a behaviour sets later (a touch area without one stays silent).
    static void Clicks(teavora::ui::Button& button);

    Dialog ModalDialog(teavora::engine::GameObject& parent, std::string name, float width,
                       float height);
    // A step of its own over the whole screen: a light veil that lets the screen behind show
    // only faintly and lets touches through, and in it the step's place in the safe area above
    // the banner band, where its controls go.
    struct Stage {
        teavora::engine::GameObject& veil;
        teavora::engine::GameObject& content;
    };
    Stage VeiledStage(teavora::engine::GameObject& parent, std::string name);
    // The round close button in a card's top-right corner.
    teavora::ui::Button& CornerClose(teavora::engine::GameObject& card, std::string name);
    // The back button at the left of a screen's top bar.
    teavora::ui::Button& BackButton(teavora::engine::GameObject& parent, std::string name);

  private:
    teavora::engine::GameObject& Element(teavora::engine::GameObject& parent, std::string name,
                                         const RectSpec& rect);
    teavora::engine::Scene& scene_;
};
