#pragma once
// The game's sound: the named sounds it can play (each made by its recipe the first time it is
// played, so start-up pays nothing for them), the output they go to, and the player's master
// volume and mute, kept in the settings store under "audio/volume" and "audio/muted".
// Without an output (headless, tests, a machine without sound) every call is silent and cheap.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_output.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/engine.hpp"

namespace platform {

class SettingsStore;

class AudioSystem : public EngineSystem {
  public:
    using Recipe = std::function<SoundClip()>;

    static constexpr const char* kVolumeKey = "audio/volume";
    static constexpr const char* kMutedKey = "audio/muted";
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Sounds. A name registered again gets the new recipe.
    void Register(const std::string& name, Recipe recipe);
    bool Has(const std::string& name) const;
    // The sound, made now if it was not yet; none for a name never registered.
    const SoundClip* Clip(const std::string& name);

    // Output. OpenDevice opens the machine's sound device; false (with one log line saying why)
    // when there is none, and the game plays on in silence.
    bool OpenDevice();
    // Opens it at the start of the next frame instead, once that frame's scene load has made the
    // game's log file, so that the line about a missing device reaches the file too.
    void OpenDeviceAtNextFrame() { deviceWanted_ = true; }
    void UseOutput(std::unique_ptr<AudioOutput> output);
    // Closes the output, and drops a device still wanted at the next frame: a game that finds
    // no window to play in opens no sound device either.
    void CloseOutput();
    bool audible() const { return output_ != nullptr; }

    // The player's volume. With a store attached, the stored choice is read at once and every
    // change is written back; a stored value out of range is reported and left as it is.
    void AttachSettings(SettingsStore& store);
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool muted() const { return muted_; }
    void SetMuted(bool muted);

    // Volume 0..1 and pitch 0.25..4 (values outside are clamped). An unknown name is reported
    // once and plays nothing.
    void PlayOneShot(const std::string& name, float volume = 1, float pitch = 1);
    // A loop plays until stopped; AudioOutput::kNoVoice when nothing could start.
    int StartLoop(const std::string& name, float volume = 1, float pitch = 1);
    void StopLoop(int voice);

    void BeginFrame() override;

  private:
    const SoundClip* Playable(const std::string& name);
    void ApplyMasterVolume();
    void ReadSettings();

    std::map<std::string, Recipe> recipes_;
    std::map<std::string, SoundClip> clips_;
    std::set<std::string> warned_;
    std::unique_ptr<AudioOutput> output_;
    SettingsStore* settings_ = nullptr;
    float masterVolume_ = 1;
    bool muted_ = false;
    bool deviceWanted_ = false;
};

}  // namespace platform
