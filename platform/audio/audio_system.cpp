/*
 * Resolves sound names to clips and passes them to the current output, with the player's volume
 * and mute applied on the output as a whole. A play call goes through Playable, which checks the
 * name and the output before Clip builds or fetches the sound. Volume and mute live here, so they
 * can change before an output exists; UseOutput hands them to a new one, and the setters also
 * write them to an attached store.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer_output.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace platform {
namespace {
// NaN needs its own case because std::clamp would hand it back unchanged.
float Clamped(float value, float low, float high) {
    return std::isnan(value) ? low : std::clamp(value, low, high);
}
}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    CloseOutput();
}

// Dropping the made clip lets the new recipe take effect at the next play; a pointer Clip returned
// for this name is invalid from here on.
void AudioSystem::Register(const std::string& name, Recipe recipe) {
    recipes_[name] = std::move(recipe);
    clips_.erase(name);
}

bool AudioSystem::Has(const std::string& name) const {
    return recipes_.contains(name);
}

const SoundClip* AudioSystem::Clip(const std::string& name) {
    if (auto made = clips_.find(name); made != clips_.end()) {
        return &made->second;
    }
    auto recipe = recipes_.find(name);
    if (recipe == recipes_.end()) {
        return nullptr;
    }
    SoundClip clip = recipe->second();
    clip.name = name;
    // Adding to a std::map moves no other element, so pointers to clips returned earlier stay
    // valid.
    return &clips_.emplace(name, std::move(clip)).first->second;
}

bool AudioSystem::OpenDevice() {
    std::string whyNot;
    std::unique_ptr<MixerOutput> device = MixerOutput::Open(whyNot);
    if (!device) {
        Log::Warning("Playing without sound: " + whyNot);
        return false;
    }
    UseOutput(std::move(device));
    return true;
}

void AudioSystem::BeginFrame() {
    if (deviceWanted_) {
        // Cleared before the attempt, so a missing device is tried and logged once, not again each
        // frame.
        deviceWanted_ = false;
        OpenDevice();
    }
}

void AudioSystem::UseOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    if (output_) {
        ApplyMasterVolume();
    }
}

void AudioSystem::CloseOutput() {
    deviceWanted_ = false;
    output_.reset();
}

// The store is not owned and must outlive later calls to the volume and mute setters.
void AudioSystem::AttachSettings(SettingsStore& store) {
    settings_ = &store;
    ReadSettings();
    ApplyMasterVolume();
}

void AudioSystem::ReadSettings() {
    // A value the game cannot have written was edited or damaged: say so and keep the default,
    // leaving the stored value for the player's next choice to replace.
    const float volume = settings_->GetFloat(kVolumeKey, 1);
    // NaN fails both comparisons and so is reported as well.
    if (volume >= 0 && volume <= 1) {
        masterVolume_ = volume;
    } else {
        Log::Warning(std::string(kVolumeKey) + " must be from 0 to 1 (got " +
                         std::to_string(volume) + "); playing at full volume",
                     settings_->File().string());
    }
    const int muted = settings_->GetInt(kMutedKey, 0);
    if (muted == 0 || muted == 1) {
        muted_ = muted == 1;
    } else {
        Log::Warning(std::string(kMutedKey) + " must be 0 or 1 (got " + std::to_string(muted) +
                         "); sound stays on",
                     settings_->File().string());
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    // The clamped value is what gets stored: 1.5 is saved as 1, which ReadSettings accepts next
    // time.
    masterVolume_ = Clamped(volume, 0, 1);
    if (settings_) {
        settings_->SetFloat(kVolumeKey, masterVolume_);
    }
    ApplyMasterVolume();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    if (settings_) {
        settings_->SetInt(kMutedKey, muted ? 1 : 0);
    }
    ApplyMasterVolume();
}

// Muting sends 0 but leaves masterVolume_ alone, so unmuting brings back the earlier level.
void AudioSystem::ApplyMasterVolume() {
    if (output_) {
        output_->SetMasterVolume(muted_ ? 0 : masterVolume_);
    }
}

const SoundClip* AudioSystem::Playable(const std::string& name) {
    // Checked before the output, so a misspelt name is logged even when playing in silence.
    if (!Has(name)) {
        if (warned_.insert(name).second) {
            Log::Warning("No sound is called \"" + name + "\"");
        }
        return nullptr;
    }
    // Silent: the sound is not even made.
    return output_ ? Clip(name) : nullptr;
}

void AudioSystem::PlayOneShot(const std::string& name, float volume, float pitch) {
    // A clip from Playable implies an output, hence no check of output_ here or in StartLoop.
    if (const SoundClip* clip = Playable(name)) {
        output_->Play(*clip, Clamped(volume, 0, 1), Clamped(pitch, kMinPitch, kMaxPitch), false);
    }
}

int AudioSystem::StartLoop(const std::string& name, float volume, float pitch) {
    const SoundClip* clip = Playable(name);
    return clip ? output_->Play(*clip, Clamped(volume, 0, 1), Clamped(pitch, kMinPitch, kMaxPitch),
                                true)
                : AudioOutput::kNoVoice;
}

void AudioSystem::StopLoop(int voice) {
    // Accepting kNoVoice lets a caller pass on the result of a StartLoop that started nothing.
    if (output_ && voice != AudioOutput::kNoVoice) {
        output_->Stop(voice);
    }
}

}  // namespace platform
