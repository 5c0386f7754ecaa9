/*
 * Fills one table of SDL_mixer function pointers on the first request and hands the same table to
 * later callers. The browser build takes the addresses of linked functions, while other builds
 * open the shared library and look each function up by name. Either way the result carries a
 * reason text that is empty on success, and Get turns it into the table or a null pointer with the
 * reason.
 */
#include "platform/audio/mixer_library.hpp"

#include <SDL.h>

namespace platform {
namespace {

struct Loaded {
    MixerLibrary functions;
    std::string whyNot;  // empty once loaded
};

#ifdef __EMSCRIPTEN__
// The browser build links the mixer into the program: there is nothing to load.
Loaded Load() {
    Loaded loaded;
    MixerLibrary& m = loaded.functions;
    m.OpenAudioDevice = &Mix_OpenAudioDevice;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.ReserveChannels = &Mix_ReserveChannels;
    m.GroupChannels = &Mix_GroupChannels;
    m.GroupAvailable = &Mix_GroupAvailable;
    m.GroupOldest = &Mix_GroupOldest;
    m.Playing = &Mix_Playing;
    m.HaltChannel = &Mix_HaltChannel;
    m.QuickLoad_RAW = &Mix_QuickLoad_RAW;
    m.FreeChunk = &Mix_FreeChunk;
    m.Volume = &Mix_Volume;
    m.PlayChannelTimed = &Mix_PlayChannelTimed;
    m.MasterVolume = &Mix_MasterVolume;
    return loaded;
}
#else
// The library's name as the system's loader knows it (SDL_mixer 2's ABI).
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// The pointer type is deduced from the table's field, so the cast follows the header's
// declaration. Only the first name not found is kept, because `missing` is written while it is
// still empty.
template <class Function>
void Bind(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!function && missing.empty()) {
        missing = name;
    }
}

Loaded Load() {
    Loaded loaded;
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        loaded.whyNot = std::string("no ") + kLibrary + ": " + SDL_GetError();
        return loaded;
    }
    MixerLibrary& m = loaded.functions;
    std::string missing;
    Bind(library, "Mix_OpenAudioDevice", m.OpenAudioDevice, missing);
    Bind(library, "Mix_CloseAudio", m.CloseAudio, missing);
    Bind(library, "Mix_AllocateChannels", m.AllocateChannels, missing);
    Bind(library, "Mix_ReserveChannels", m.ReserveChannels, missing);
    Bind(library, "Mix_GroupChannels", m.GroupChannels, missing);
    Bind(library, "Mix_GroupAvailable", m.GroupAvailable, missing);
    Bind(library, "Mix_GroupOldest", m.GroupOldest, missing);
    Bind(library, "Mix_Playing", m.Playing, missing);
    Bind(library, "Mix_HaltChannel", m.HaltChannel, missing);
    Bind(library, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, missing);
    Bind(library, "Mix_FreeChunk", m.FreeChunk, missing);
    Bind(library, "Mix_Volume", m.Volume, missing);
    Bind(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing);
    Bind(library, "Mix_MasterVolume", m.MasterVolume, missing);
    if (!missing.empty()) {
        loaded.whyNot = std::string(kLibrary) + " has no " + missing;
        // The pointers bound so far die with the library; Get does not hand them out, because
        // whyNot is now set.
        SDL_UnloadObject(library);
    }
    // Kept loaded for the rest of the run: the mixer's thread may play until the device closes.
    return loaded;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& whyNot) {
    // The first call loads and the static remembers the outcome, failure included: later calls
    // give the same reason without a second attempt. On success the caller's string is left
    // untouched.
    static const Loaded loaded = Load();
    if (!loaded.whyNot.empty()) {
        whyNot = loaded.whyNot;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace platform
