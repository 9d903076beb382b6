/*
 * Gives the renderer a new GameArt, owned by the caller, and a camera built from WorldBuilder's
 * constants, so the view follows the world's layout.
 */
#include "app/SceneArt.h"

#include "scene/WorldBuilder.h"

#include "scene/art/GameArt.h"

namespace teavora::app {

std::unique_ptr<desktop::SpriteSource> SceneArt::CreateSprites() {
    return std::make_unique<art::GameArt>();
}

desktop::Camera SceneArt::WorldCamera() {
    desktop::Camera camera;
    camera.pixelsPerUnit = WorldBuilder::kPixelsPerUnit;
    camera.center = {0, WorldBuilder::kCameraY};
    camera.maxAspect = WorldBuilder::kMaxAspect;
    return camera;
}

}  // namespace teavora::app
