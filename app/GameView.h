#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "platform/desktop/SoftwareRenderer.h"

namespace teavora::app {

// The picture of one run of the game: the software renderer set up with the scene's art, the
// world camera and the ad stage. Used for screenshots and by the window.
class GameView {
  public:
    explicit GameView(GameApp& app, desktop::SoftwareRenderer::Options options = {});

    // Draws the scene as it is now, at the game's screen size.
    const desktop::Image& Render();
    // Draws and writes a PNG; false says why.
    bool Screenshot(const std::filesystem::path& path, std::string& error);

    desktop::SoftwareRenderer& renderer() { return *renderer_; }

  private:
    GameApp& app_;
    std::unique_ptr<desktop::SpriteSource> sprites_;
    std::unique_ptr<desktop::SoftwareRenderer> renderer_;
};

}  // namespace teavora::app
