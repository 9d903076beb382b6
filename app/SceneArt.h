#pragma once
#include <memory>

#include "platform/desktop/Camera.h"
#include "platform/desktop/SpriteSource.h"

namespace teavora::app {

// What the renderer needs from the scene: the pictures of its sprites and how the world is
// looked at (from the world's layout constants).
struct SceneArt {
    // The game's art set, drawn in code.
    static std::unique_ptr<desktop::SpriteSource> CreateSprites();
    static desktop::Camera WorldCamera();
};

}  // namespace teavora::app
