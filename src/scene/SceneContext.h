#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scene/ControlRegistry.h"
#include "scene/SceneData.h"

class GameManager;
class UIManager;
class WaterRotation;
class MaskDrink;
class AdsUtilities;
class FirebaseManager;
class AudioManager;
namespace teavora::platform {
class ConsentFormPresenter;
}

// What building the scene produced: the named objects (by the field that refers to them), the
// tappable controls, and the central behaviours, for the front ends and the state dump.
struct SceneContext {
    SceneContext(teavora::engine::Scene& s, const SceneData& d) : scene(s), data(d) {}

    teavora::engine::Scene& scene;
    const SceneData& data;
    ControlRegistry controls;
    std::vector<std::pair<std::string, teavora::engine::GameObject*>> named;

    GameManager* gameManager = nullptr;
    UIManager* uiManager = nullptr;
    WaterRotation* waterRotation = nullptr;
    MaskDrink* maskDrink = nullptr;
    AdsUtilities* ads = nullptr;
    FirebaseManager* firebase = nullptr;
    AudioManager* audio = nullptr;
    // The consent SDK's form on screen.
    teavora::platform::ConsentFormPresenter* consentForm = nullptr;
    teavora::engine::Transform* dropPosition1 = nullptr;
    teavora::engine::Transform* dropPosition2 = nullptr;
    // Where the DIY completion step's controls go: in the safe area above the banner, on the
    // step's veil (`uiCompleteDIY`).
    teavora::engine::GameObject* completeDIYContent = nullptr;

    teavora::engine::GameObject& Name(std::string name, teavora::engine::GameObject& object) {
        named.emplace_back(std::move(name), &object);
        return object;
    }
    teavora::engine::GameObject* Named(std::string_view name) const {
        for (const auto& [n, o] : named) {
            if (n == name) return o;
        }
        return nullptr;
    }
};
