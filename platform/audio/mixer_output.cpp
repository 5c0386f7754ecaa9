/*
 * Plays clips on mixer channels, converting each to 16-bit stereo before it starts. Open gets the
 * function table, then starts SDL's audio subsystem, then the device; the destructor closes the
 * last two in reverse. Play picks a channel, halts it, replaces that voice's samples and starts
 * it, and the number it returns is the one Stop takes. Channels 0 to 3 serve loops, 4 to 19
 * effects.
 */
#include "platform/audio/mixer_output.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string& whyNot) {
    const MixerLibrary* mix = MixerLibrary::Get(whyNot);
    if (!mix) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("no sound driver: ") + SDL_GetError();
        return nullptr;
    }
    // No format change allowed: SDL converts for the device, and the voices are made in this one.
    if (mix->OpenAudioDevice(kSoundSampleRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames,
                             nullptr, 0) != 0) {
        // SDL_mixer reports its errors through SDL's.
        whyNot = std::string("no sound device: ") + SDL_GetError();
        // Undone by hand, since no MixerOutput exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerOutput> output(new MixerOutput(*mix));
    output->deviceRate_ = kSoundSampleRate;
    mix->AllocateChannels(kVoices);
    mix->ReserveChannels(kLoopVoices);
    // The range is inclusive, 4 to 19, so a search in this group cannot land on a loop's channel.
    mix->GroupChannels(kLoopVoices, kVoices - 1, kEffectGroup);
    return output;
}

MixerOutput::~MixerOutput() {
    // -1 halts every channel, so nothing is playing from the chunks freed next.
    mix_.HaltChannel(-1);
    for (Voice& voice : voices_) {
        if (voice.chunk) {
            mix_.FreeChunk(voice.chunk);
        }
    }
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A loop never displaces another: with all four busy it gets kNoVoice, whereas an effect takes
// over the oldest one.
int MixerOutput::FreeVoice(bool loop) const {
    if (loop) {
        for (int c = 0; c < kLoopVoices; ++c) {
            if (!mix_.Playing(c)) {
                return c;
            }
        }
        return kNoVoice;
    }
    const int free = mix_.GroupAvailable(kEffectGroup);
    return free >= 0 ? free : mix_.GroupOldest(kEffectGroup);
}

bool MixerOutput::Convert(const SoundClip& clip, float pitch,
                          std::vector<std::int16_t>& out) const {
    // Played faster by claiming a higher source rate than the clip was made at.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.sampleRate * pitch)));
    // A 48000 Hz clip at pitch 1.5 is declared as 72000 Hz, so three samples become two output
    // frames: shorter and higher.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, sourceRate, AUDIO_S16SYS, kDeviceChannels, deviceRate_);
    if (!stream) {
        return false;
    }
    const int bytes = static_cast<int>(clip.samples.size() * sizeof(float));
    // Without the flush the stream may hold back the clip's tail, waiting for more input.
    bool done = SDL_AudioStreamPut(stream, clip.samples.data(), bytes) == 0 &&
                SDL_AudioStreamFlush(stream) == 0;
    if (done) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) /
                   sizeof(std::int16_t));
        const int bytesOut = static_cast<int>(out.size() * sizeof(std::int16_t));
        done = SDL_AudioStreamGet(stream, out.data(), bytesOut) == bytesOut;
    }
    SDL_FreeAudioStream(stream);
    return done;
}

int MixerOutput::Play(const SoundClip& clip, float volume, float pitch, bool loop) {
    const int c = FreeVoice(loop);
    if (c == kNoVoice || clip.samples.empty()) {
        return kNoVoice;
    }
    // Halted before its samples change: the mixer thread reads them while the voice plays.
    mix_.HaltChannel(c);
    Voice& voice = voices_[static_cast<std::size_t>(c)];
    if (voice.chunk) {
        mix_.FreeChunk(voice.chunk);
        voice.chunk = nullptr;
    }
    if (!Convert(clip, pitch, voice.samples) || voice.samples.empty()) {
        return kNoVoice;
    }
    // The chunk points into voice.samples, so that vector may change only after the channel is
    // halted and the chunk freed.
    voice.chunk =
        mix_.QuickLoad_RAW(reinterpret_cast<Uint8*>(voice.samples.data()),
                           static_cast<Uint32>(voice.samples.size() * sizeof(std::int16_t)));
    if (!voice.chunk) {
        return kNoVoice;
    }
    mix_.Volume(c, MixerVolume(volume));
    // Loop count -1 repeats until halted and 0 plays once; the last -1 sets no time limit.
    return mix_.PlayChannelTimed(c, voice.chunk, loop ? -1 : 0, -1) == c ? c : kNoVoice;
}

void MixerOutput::Stop(int voice) {
    if (voice >= 0 && voice < kVoices) {
        mix_.HaltChannel(voice);
    }
}

void MixerOutput::SetMasterVolume(float volume) {
    mix_.MasterVolume(MixerVolume(volume));
}

}  // namespace platform
