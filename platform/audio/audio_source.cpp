/*
 * Plays a component's sound through the engine's audio system. Only a loop's voice is remembered,
 * so Stop and OnDisable end the loop while one-shots already started play on.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"

namespace platform {

void AudioSource::Play() {
    AudioSystem& audio = engine().audio();
    if (!loop) {
        audio.PlayOneShot(clip, volume, pitch);
    } else if (!isPlaying()) {
        // A failed start stores kNoVoice, so a later Play tries again.
        voice_ = audio.StartLoop(clip, volume, pitch);
    }
}

void AudioSource::Stop() {
    engine().audio().StopLoop(voice_);
    voice_ = AudioOutput::kNoVoice;
}

void AudioSource::PlayOneShot(const std::string& otherClip, float volumeScale) {
    engine().audio().PlayOneShot(otherClip, volume * volumeScale, pitch);
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace platform
