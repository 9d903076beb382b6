// The SDL and SDL_ttf functions the audio and desktop layers call, each forwarding to the
// library SdlLibrary loads on first use. SDL's own headers declare them, so a definition here
// that does not match SDL's signature does not compile. A function the layers start calling
// joins the list below.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/sdl/SdlLibrary.h"

using teavora::sdl::SdlLibrary;

namespace {

// Passed as the failure value of functions that return an int status, so callers that already test
// for a negative result need no separate check for a missing library. Functions whose int is a
// count, a size or a yes/no answer take 0 instead, as SDL_PollEvent does to report no event.
constexpr int kFailed = -1;  // SDL's status for a call that did not happen

}  // namespace

// Defines NAME with SDL's signature: the library's function, looked up once; FAILED when the
// library cannot be loaded.
#define TEAVORA_SDL_FORWARD(PART, RESULT, NAME, PARAMETERS, ARGUMENTS, FAILED)           \
    extern "C" RESULT NAME PARAMETERS {                                                  \
        using Function = RESULT(*) PARAMETERS;                                           \
        static const auto real =                                                         \
            reinterpret_cast<Function>(SdlLibrary::Find(SdlLibrary::Part::PART, #NAME)); \
        if (!real) return FAILED;                                                        \
        return real ARGUMENTS;                                                           \
    }

// PARAMETERS and ARGUMENTS are written in parentheses so that their commas do not split the
// macro's own arguments; placed after a name, they form the definition's parameter list and the
// call. A function without parameters needs (void) for the first and () for the second. FAILED
// lands in a return statement, which is why void functions pass void(), a void expression. It is
// evaluated at each failing call, not at start-up. The lookup uses the loaded library's handle, so
// it finds the library's function and not the definition of the same name made here.
#define TEAVORA_SDL(RESULT, NAME, PARAMETERS, ARGUMENTS, FAILED) \
    TEAVORA_SDL_FORWARD(Core, RESULT, NAME, PARAMETERS, ARGUMENTS, FAILED)
// Same pattern for SDL_ttf, which has a handle of its own: the core can be present while this part
// is not. The forwarders then return their failure values without setting an error text, so the
// reason is recorded by TTF_Init below, which is written out by hand because the macro has no
// place for that extra step.
#define TEAVORA_TTF(RESULT, NAME, PARAMETERS, ARGUMENTS, FAILED) \
    TEAVORA_SDL_FORWARD(Text, RESULT, NAME, PARAMETERS, ARGUMENTS, FAILED)

// Start-up, errors, threads.
TEAVORA_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags), kFailed)
TEAVORA_SDL(void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
TEAVORA_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
TEAVORA_SDL(const char*, SDL_GetError, (void), (), SdlLibrary::LoadError(SdlLibrary::Part::Core))
TEAVORA_SDL(SDL_Thread*, SDL_CreateThread, (SDL_ThreadFunction fn, const char* name, void* data),
            (fn, name, data), nullptr)
TEAVORA_SDL(void, SDL_WaitThread, (SDL_Thread * thread, int* status), (thread, status), void())

// Memory read as a file (the fonts).
TEAVORA_SDL(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size), nullptr)

// Video: the window, its renderer and texture, events.
TEAVORA_SDL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
TEAVORA_SDL(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect),
            (displayIndex, rect), kFailed)
TEAVORA_SDL(SDL_Window*, SDL_CreateWindow,
            (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags), nullptr)
TEAVORA_SDL(void, SDL_DestroyWindow, (SDL_Window * window), (window), void())
TEAVORA_SDL(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
            (window, index, flags), nullptr)
TEAVORA_SDL(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer), void())
TEAVORA_SDL(int, SDL_RenderSetLogicalSize, (SDL_Renderer * renderer, int w, int h),
            (renderer, w, h), kFailed)
TEAVORA_SDL(int, SDL_SetRenderDrawColor,
            (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a),
            kFailed)
TEAVORA_SDL(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), kFailed)
TEAVORA_SDL(int, SDL_RenderCopy,
            (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
             const SDL_Rect* dstrect),
            (renderer, texture, srcrect, dstrect), kFailed)
TEAVORA_SDL(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer), void())
TEAVORA_SDL(SDL_Texture*, SDL_CreateTexture,
            (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
            (renderer, format, access, w, h), nullptr)
TEAVORA_SDL(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture), void())
TEAVORA_SDL(int, SDL_UpdateTexture,
            (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
            (texture, rect, pixels, pitch), kFailed)
TEAVORA_SDL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)

// Surfaces (text comes as one).
TEAVORA_SDL(SDL_Surface*, SDL_ConvertSurfaceFormat,
            (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags),
            nullptr)
TEAVORA_SDL(int, SDL_LockSurface, (SDL_Surface * surface), (surface), kFailed)
TEAVORA_SDL(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface), void())
TEAVORA_SDL(void, SDL_FreeSurface, (SDL_Surface * surface), (surface), void())

// Audio.
TEAVORA_SDL(const char*, SDL_GetCurrentAudioDriver, (void), (), nullptr)
TEAVORA_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
            (const char* device, int iscapture, const SDL_AudioSpec* desired,
             SDL_AudioSpec* obtained, int allowed_changes),
            (device, iscapture, desired, obtained, allowed_changes), 0)
TEAVORA_SDL(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on),
            void())
TEAVORA_SDL(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev), void())

// SDL_ttf. Its errors are SDL's (TTF_GetError is SDL_GetError).
TEAVORA_TTF(int, TTF_WasInit, (void), (), 0)
TEAVORA_TTF(void, TTF_Quit, (void), (), void())
TEAVORA_TTF(TTF_Font*, TTF_OpenFontRW, (SDL_RWops * src, int freesrc, int ptsize),
            (src, freesrc, ptsize), nullptr)
TEAVORA_TTF(void, TTF_CloseFont, (TTF_Font * font), (font), void())
TEAVORA_TTF(int, TTF_SetFontSize, (TTF_Font * font, int ptsize), (font, ptsize), kFailed)
TEAVORA_TTF(int, TTF_SetFontScriptName, (TTF_Font * font, const char* script), (font, script),
            kFailed)
TEAVORA_TTF(int, TTF_SetFontDirection, (TTF_Font * font, TTF_Direction direction),
            (font, direction), kFailed)
TEAVORA_TTF(void, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting), void())
TEAVORA_TTF(int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch), 0)
TEAVORA_TTF(int, TTF_FontHeight, (const TTF_Font* font), (font), 0)
TEAVORA_TTF(int, TTF_FontLineSkip, (const TTF_Font* font), (font), 0)
TEAVORA_TTF(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h),
            (font, text, w, h), kFailed)
TEAVORA_TTF(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg),
            (font, text, fg), nullptr)

// TTF_Init says why SDL_ttf is missing through SDL's error text, where its caller looks.
extern "C" int TTF_Init(void) {
    using Function = int (*)(void);
    // The static is initialised once, even with several threads calling, and a null result is kept
    // as well: after a failed lookup, later calls take the failure path again without another
    // search.
    static const auto real =
        reinterpret_cast<Function>(SdlLibrary::Find(SdlLibrary::Part::Text, "TTF_Init"));
    // Forwarded on each call, not just the first, because SDL_ttf counts its initialisations and
    // expects a TTF_Quit for each.
    if (real) return real();
    using SetError = int (*)(const char*, ...);
    // SDL_SetError is fetched by name because its variable arguments cannot be passed on by the
    // forwarding macro. The pointer type must be variadic too, or the call would be undefined. If
    // the core is missing as well, nothing is set here, and SDL_GetError above answers with the
    // core's own load error.
    if (auto setError =
            reinterpret_cast<SetError>(SdlLibrary::Find(SdlLibrary::Part::Core, "SDL_SetError"))) {
        // The loader's message goes in as an argument and not as the format, so a percent sign in
        // it, in a path for example, is not read as a conversion.
        setError("%s", SdlLibrary::LoadError(SdlLibrary::Part::Text));
    }
    // The same negative status a failing TTF_Init gives, so the caller handles both cases alike.
    return kFailed;
}
