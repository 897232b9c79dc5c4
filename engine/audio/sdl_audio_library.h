// SDL's audio functions, looked up in the SDL library when sound first opens instead of linked.
// A program whose only use of SDL is its sound (game-cli) then starts without SDL and the
// libraries SDL brings (the window systems', the sound servers'), which also keeps them out of
// the symbol lookups of every library loaded after the start (the GL driver's, among them). In
// a program linked with SDL (the desktop) this finds that same library, already loaded, so that
// the sound and the window share one SDL.
#pragma once

#include <SDL.h>

#include <string>

namespace engine {

struct SdlAudioLibrary {
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_WasInit) WasInit;
    decltype(&SDL_Quit) Quit;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&SDL_ResetHint) ResetHint;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;

    // The functions, loading the library on the first call; null, with `error` saying why, when
    // the library or one of them is missing (the answer is kept: it is not looked for again).
    static const SdlAudioLibrary* load(std::string& error);
};

}  // namespace engine
