#pragma once
// SDL_mixer, loaded the first time the game opens a sound device rather than when the program
// starts: headless runs and screenshots never play a sound, and the library brings a dozen
// others with it (soundfont, tracker and codec readers) that would take 3 MB of every run's
// memory.

#include <SDL_mixer.h>

#include <string>

namespace platform {

struct MixerLibrary {
    // The library's functions, or none with the reason when it cannot be loaded. Loaded once.
    static const MixerLibrary* Get(std::string& whyNot);

    int (*OpenAudioDevice)(int, Uint16, int, int, const char*, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    int (*ReserveChannels)(int) = nullptr;
    int (*GroupChannels)(int, int, int) = nullptr;
    int (*GroupAvailable)(int) = nullptr;
    int (*GroupOldest)(int) = nullptr;
    int (*Playing)(int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    int (*Volume)(int, int) = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*MasterVolume)(int) = nullptr;
};

}  // namespace platform
