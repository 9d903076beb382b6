#pragma once

namespace teavora::sdl {

// SDL's shared libraries, loaded when the game first asks for a window, a sound device or text
// on a picture. The program links neither: the SDL_* and TTF_* functions the audio and desktop
// layers call are defined in this layer (SdlEntryPoints.cpp) and forward to the loaded library,
// so a headless run that makes no picture starts without SDL and the sixty libraries it brings.
// When a library cannot be loaded its functions fail as SDL's own do when it cannot start (a
// negative status, a null object, a zero device) and SDL_GetError says why.
class SdlLibrary {
  public:
    enum class Part {
        Core,  // SDL itself: video, audio, events, threads, surfaces
        Text,  // SDL_ttf (loads the core as its dependency)
    };

    // The named function of the part, loading the part on first use (thread-safe); nullptr
    // when the part cannot be loaded or lacks the function.
    static void* Find(Part part, const char* name);
    // Why the part could not be loaded ("" when it could), loading it if not asked for yet.
    static const char* LoadError(Part part);
    // Loads the part now if not yet loaded (thread-safe; calls none of its functions), so that
    // another thread may do the loader's work ahead of the first call; whether it loaded.
    static bool Load(Part part);
};

}  // namespace teavora::sdl
