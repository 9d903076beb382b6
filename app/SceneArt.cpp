#include "app/SceneArt.h"

#include "scene/WorldBuilder.h"

#if __has_include("scene/art/GameArt.h")
#include "scene/art/GameArt.h"
#define TEAVORA_HAS_GAME_ART 1
#endif

namespace teavora::app {

std::unique_ptr<desktop::SpriteSource> SceneArt::CreateSprites() {
#ifdef TEAVORA_HAS_GAME_ART
    return std::make_unique<art::GameArt>();
#else
    return std::make_unique<desktop::FallbackSprites>();
#endif
}

desktop::Camera SceneArt::WorldCamera() {
    desktop::Camera camera;
    camera.pixelsPerUnit = WorldBuilder::kPixelsPerUnit;
    camera.center = {0, WorldBuilder::kCameraY};
    return camera;
}

}  // namespace teavora::app
