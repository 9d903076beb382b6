#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <string>

namespace teavora::sdl {
namespace {

// The libraries' ABI names (what their -dev packages link against).
constexpr const char* kCoreLibrary = "libSDL2-2.0.so.0";
constexpr const char* kTextLibrary = "libSDL2_ttf-2.0.so.0";

struct Loaded {
    void* handle = nullptr;
    std::string error;
};

Loaded Load(const char* file) {
    Loaded loaded;
    // Never closed: SDL keeps threads and exit handlers of its own until the process ends.
    loaded.handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!loaded.handle) {
        const char* why = ::dlerror();
        loaded.error = why ? why : std::string(file) + " could not be loaded";
    }
    return loaded;
}

const Loaded& Library(SdlLibrary::Part part) {
    // Function-local statics: each library is loaded once, by the first thread that asks.
    if (part == SdlLibrary::Part::Text) {
        static const Loaded text = Load(kTextLibrary);
        return text;
    }
    static const Loaded core = Load(kCoreLibrary);
    return core;
}

}  // namespace

void* SdlLibrary::Find(Part part, const char* name) {
    const Loaded& library = Library(part);
    return library.handle ? ::dlsym(library.handle, name) : nullptr;
}

const char* SdlLibrary::LoadError(Part part) {
    return Library(part).error.c_str();
}

bool SdlLibrary::Load(Part part) {
    return Library(part).handle != nullptr;
}

}  // namespace teavora::sdl
