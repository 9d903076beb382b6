#include "app/GameView.h"

#include "app/SceneArt.h"
#include "platform/desktop/PngFile.h"

namespace teavora::app {

GameView::GameView(GameApp& app, desktop::SoftwareRenderer::Options options)
    : app_(app), sprites_(SceneArt::CreateSprites()) {
    renderer_ = std::make_unique<desktop::SoftwareRenderer>(*sprites_, app.log(), options);
    renderer_->SetCamera(SceneArt::WorldCamera());
    renderer_->SetAdStage(&app.adStage());
}

const desktop::Image& GameView::Render() {
    renderer_->Render(app_.scene(), app_.screen());
    return renderer_->frame();
}

bool GameView::Screenshot(const std::filesystem::path& path, std::string& error) {
    // The sprites are painted on the art's threads while this one lays the frame out and
    // writes its text.
    renderer_->PaintAhead(app_.scene(), app_.screen());
    const desktop::Image& frame = Render();
    return desktop::PngFile::Write(path, frame, error, &renderer_->workers());
}

}  // namespace teavora::app
