// The page's program: the functions the page calls (its events, its audio node) and the
// animation-frame loop. The page starts the game once it knows the canvas's size in device
// pixels and the safe area.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>

#include "platform/web/main/WebGame.h"

namespace {

// The one game of the page, as main() would hold it on the desktop.
std::unique_ptr<teavora::web::WebGame> game;

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    if (game) game->Frame(nowMs);
    return EM_TRUE;
}

}  // namespace

teavora::web::WebGame* TeavoraWebGame() {
    return game.get();
}

extern "C" {

// 0 started; 2 the game could not start (the reason is on the console).
EMSCRIPTEN_KEEPALIVE int teavora_start(int width, int height, float safeX, float safeY,
                                       float safeWidth, float safeHeight) {
    if (game) return 0;
    teavora::ui::Screen screen;
    screen.width = width;
    screen.height = height;
    screen.safeArea = {safeX, safeY, safeWidth, safeHeight};
    std::string error;
    game = teavora::web::WebGame::Create(screen, error);
    if (!game) {
        std::cerr << "teavora: " << error << "\n";
        return 2;
    }
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    return 0;
}

EMSCRIPTEN_KEEPALIVE void teavora_resize(int width, int height, float safeX, float safeY,
                                         float safeWidth, float safeHeight) {
    if (!game) return;
    teavora::ui::Screen screen;
    screen.width = width;
    screen.height = height;
    screen.safeArea = {safeX, safeY, safeWidth, safeHeight};
    game->Resize(screen);
}

EMSCRIPTEN_KEEPALIVE void teavora_pointer(int phase, float x, float y) {
    if (game) game->Pointer(teavora::web::WebGame::PointerPhase(phase), x, y);
}

EMSCRIPTEN_KEEPALIVE void teavora_motion(float x, float y, float z, float angle, int opposite) {
    if (game) game->Motion({x, y, z}, angle, opposite != 0);
}

EMSCRIPTEN_KEEPALIVE void teavora_key(int key, int down) {
    if (game) game->KeyChanged(teavora::web::WebGame::Key(key), down != 0);
}

EMSCRIPTEN_KEEPALIVE void teavora_tilt_drag(int phase, float dxShare) {
    if (game) game->TiltDrag(teavora::web::WebGame::DragPhase(phase), dxShare);
}

EMSCRIPTEN_KEEPALIVE void teavora_visibility(int hidden) {
    if (game) game->SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE float* teavora_audio_buffer(int sampleRate, int maxFrames) {
    return game ? game->AudioBegin(sampleRate, maxFrames) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void teavora_audio_mix(int frames) {
    if (game) game->AudioMix(frames);
}

}  // extern "C"
