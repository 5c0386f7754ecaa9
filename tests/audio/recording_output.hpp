#pragma once
// An audio output that keeps a list of what it was asked to play, for tests of what sounds when.

#include <string>
#include <vector>

#include "platform/audio/audio_output.hpp"

namespace audio_test {

struct Played {
    std::string clip;
    float volume = 0;
    float pitch = 0;
    bool loop = false;
    bool stopped = false;
};

// The record outlives the output, which the audio system owns.
struct PlayRecord {
    std::vector<Played> played;
    float masterVolume = -1;

    std::vector<std::string> Clips() const {
        std::vector<std::string> names;
        for (const Played& p : played) {
            names.push_back(p.clip);
        }
        return names;
    }
};

class RecordingOutput : public platform::AudioOutput {
  public:
    explicit RecordingOutput(PlayRecord& record) : record_(record) {}

    int Play(const platform::SoundClip& clip, float volume, float pitch, bool loop) override {
        record_.played.push_back({clip.name, volume, pitch, loop, false});
        return static_cast<int>(record_.played.size()) - 1;
    }
    void Stop(int voice) override {
        record_.played.at(static_cast<std::size_t>(voice)).stopped = true;
    }
    void SetMasterVolume(float volume) override { record_.masterVolume = volume; }

  private:
    PlayRecord& record_;
};

}  // namespace audio_test
