/*
 * Opens SDL at run time and fills a table of function pointers from it. `load` runs `loadLibrary`
 * through a static initialiser, and `find` resolves one symbol at a time; callers get the table
 * only when every lookup succeeded, otherwise the stored error text.
 */
#include "engine/audio/sdl_audio_library.h"

#include <dlfcn.h>

namespace engine {
namespace {

struct Loaded {
    SdlAudioLibrary functions{};
    bool ok = false;
    std::string error;
};

// The pointer type comes from the table's field. The cast checks nothing, so the name passed must
// be that field's own function.
template <typename Function>
bool find(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) error = std::string("SDL has no ") + name;
    return function != nullptr;
}

Loaded loadLibrary() {
    Loaded loaded;
    // Kept loaded for the rest of the process: SDL's audio thread runs from it.
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        // `dlerror` can return null, which must not reach the string concatenation.
        const char* why = dlerror();
        loaded.error = std::string("SDL cannot be loaded: ") + (why ? why : "libSDL2-2.0.so.0 not found");
        return loaded;
    }
    SdlAudioLibrary& f = loaded.functions;
    std::string& e = loaded.error;
    // The chain stops at the first missing symbol, so the error names that one and the later
    // fields stay null.
    loaded.ok = find(library, "SDL_InitSubSystem", f.InitSubSystem, e) &&
                find(library, "SDL_QuitSubSystem", f.QuitSubSystem, e) && find(library, "SDL_WasInit", f.WasInit, e) &&
                find(library, "SDL_Quit", f.Quit, e) && find(library, "SDL_GetError", f.GetError, e) &&
                find(library, "SDL_SetHintWithPriority", f.SetHintWithPriority, e) &&
                find(library, "SDL_ResetHint", f.ResetHint, e) &&
                find(library, "SDL_OpenAudioDevice", f.OpenAudioDevice, e) &&
                find(library, "SDL_CloseAudioDevice", f.CloseAudioDevice, e) &&
                find(library, "SDL_PauseAudioDevice", f.PauseAudioDevice, e) &&
                find(library, "SDL_RWFromConstMem", f.RWFromConstMem, e) &&
                find(library, "SDL_LoadWAV_RW", f.LoadWAV_RW, e) && find(library, "SDL_FreeWAV", f.FreeWAV, e) &&
                find(library, "SDL_BuildAudioCVT", f.BuildAudioCVT, e) &&
                find(library, "SDL_ConvertAudio", f.ConvertAudio, e);
    return loaded;
}

}  // namespace

const SdlAudioLibrary* SdlAudioLibrary::load(std::string& error) {
    // Never destroyed: the audio engine, a static made before it, still closes its output (and
    // so calls SDL) while the process's statics are destroyed.
    static const Loaded* loaded = new Loaded(loadLibrary());
    // The static is initialised once even when threads race to it. `error` is written only on
    // failure.
    if (!loaded->ok) {
        error = loaded->error;
        return nullptr;
    }
    // The table lives as long as the process, so callers may keep this pointer.
    return &loaded->functions;
}

}  // namespace engine
