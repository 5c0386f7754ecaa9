/*
 * Makes the game's sounds out of layered tones and filtered noise instead of loading recordings.
 * Each recipe opens a SoundSynth with the clip's total length in seconds, adds its layers and ends
 * with Build; the backgrounds also pass through Swell and then Seamless. Register ties the names
 * from the header to the recipe functions, and AmbienceOf picks the background name for a court.
 * Register asks AmbienceOf for its keys too, so the name a scene looks up and the name a recipe is
 * stored under come from one place.
 */
#include "scenes/game_sounds.hpp"

#include "platform/audio/sound_synth.hpp"

namespace kickrally::sounds {

using platform::NoiseLayer;
using platform::SoundClip;
using platform::SoundSynth;
using platform::ToneLayer;
using platform::Wave;

namespace {

// Notes of the chimes, in Hz.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kC6 = 1046.5f;
constexpr float kG4 = 392.0f, kE4 = 329.63f, kC4 = 261.63f, kA3 = 220.0f;

// A foot on the ball: a low thump that drops in pitch under a short slap.
SoundClip Kick() {
    return SoundSynth(0.2f)
        .Tone({.fromHz = 160, .toHz = 45, .length = 0.18f, .gain = 0.7f, .decay = 22})
        .Noise({.cutoffHz = 3500, .length = 0.035f, .gain = 0.5f, .decay = 70})
        .Build();
}

// The ball on the court: higher and shorter than a kick.
SoundClip Bounce() {
    // The noise has a seed of its own, as in the other recipes that set one, so the sounds do not
    // share one noise pattern.
    return SoundSynth(0.15f)
        .Tone({.fromHz = 240, .toHz = 110, .length = 0.12f, .gain = 0.6f, .decay = 35})
        .Noise({.cutoffHz = 1500, .length = 0.02f, .gain = 0.3f, .decay = 90, .seed = 2})
        .Build();
}

// The ball in the net: a soft rustle with a dull twang.
SoundClip Net() {
    return SoundSynth(0.4f)
        .Noise({.cutoffHz = 900, .length = 0.38f, .gain = 0.6f, .decay = 9, .seed = 3})
        .Tone({.wave = Wave::Triangle,
               .fromHz = 120,
               .toHz = 95,
               .length = 0.3f,
               .gain = 0.25f,
               .decay = 12})
        .Build();
}

// Two rising notes that overlap: the second enters at 0.12 s while the first, 0.2 s long, is still
// sounding, and it ends at 0.52 s, just inside the 0.55 s clip.
SoundClip Point() {
    return SoundSynth(0.55f)
        .Tone({.fromHz = kE5, .toHz = kE5, .length = 0.2f, .gain = 0.4f, .decay = 8})
        .Tone(
            {.fromHz = kC6, .toHz = kC6, .start = 0.12f, .length = 0.4f, .gain = 0.4f, .decay = 6})
        .Build();
}

// A rising arpeggio.
SoundClip Win() {
    SoundSynth synth(1.3f);
    const float notes[] = {kC5, kE5, kG5, kC6};
    // The bound is written by hand and must match the number of notes above.
    for (int i = 0; i < 4; ++i) {
        // The notes enter at 0, 0.15, 0.3 and 0.45 s, and each lasts until the clip's end, so they
        // pile up into a chord: the last one sounds for 1.3 - 0.45 = 0.85 s. The 1.3 here and in
        // the synth's length have to change together.
        const float start = 0.15f * static_cast<float>(i);
        synth.Tone({.wave = Wave::Triangle,
                    .fromHz = notes[i],
                    .toHz = notes[i],
                    .start = start,
                    .length = 1.3f - start,
                    .gain = 0.3f,
                    .decay = 3});
    }
    return synth.Build();
}

// Three falling notes, the last one sagging.
SoundClip Loss() {
    // Each note starts 0.05 s before the one ahead of it ends, which leaves no gap between them.
    // The last runs from 0.5 s for 0.6 s and so fills the clip to exactly 1.1 s.
    return SoundSynth(1.1f)
        .Tone({.wave = Wave::Triangle,
               .fromHz = kG4,
               .toHz = kG4,
               .length = 0.3f,
               .gain = 0.35f,
               .decay = 4})
        .Tone({.wave = Wave::Triangle,
               .fromHz = kE4,
               .toHz = kE4,
               .start = 0.25f,
               .length = 0.3f,
               .gain = 0.35f,
               .decay = 4})
        .Tone({.wave = Wave::Triangle,
               .fromHz = kC4,
               .toHz = kA3,
               .start = 0.5f,
               .length = 0.6f,
               .gain = 0.35f,
               .decay = 3})
        .Build();
}

// A single falling blip of 0.05 s, short enough that quick presses hardly overlap.
SoundClip Button() {
    return SoundSynth(0.06f)
        .Tone({.wave = Wave::Square,
               .fromHz = 1400,
               .toHz = 900,
               .length = 0.05f,
               .gain = 0.2f,
               .decay = 50})
        .Build();
}

// Two bright notes, the second held a little.
SoundClip Coin() {
    // The second note starts at 0.06 s, just where the first stops, and its 0.29 s end exactly at
    // the clip's 0.35 s; moving the join means changing all three numbers.
    return SoundSynth(0.35f)
        .Tone({.wave = Wave::Square,
               .fromHz = 1318.5f,
               .toHz = 1318.5f,
               .length = 0.06f,
               .gain = 0.18f})
        .Tone({.wave = Wave::Square,
               .fromHz = 1975.5f,
               .toHz = 1975.5f,
               .start = 0.06f,
               .length = 0.29f,
               .gain = 0.18f,
               .decay = 9})
        .Build();
}

// A quick upward sweep.
SoundClip PickUp() {
    // The triangle layer runs an octave above the main sweep, at twice its frequency from start to
    // end, with a quarter of its gain, so it brightens the sound without being heard as a second
    // note.
    return SoundSynth(0.3f)
        .Tone({.fromHz = 500, .toHz = 1600, .length = 0.25f, .gain = 0.4f, .decay = 5})
        .Tone({.wave = Wave::Triangle,
               .fromHz = 1000,
               .toHz = 3200,
               .length = 0.25f,
               .gain = 0.1f,
               .decay = 5})
        .Build();
}

// A note sliding up a fifth from kG5, joined at 0.1 s by a steady one an octave above kG5. The
// match raises the pitch of this one clip for later messages, so there is no recipe for each
// message.
SoundClip Praise() {
    return SoundSynth(0.45f)
        .Tone({.wave = Wave::Triangle,
               .fromHz = kG5,
               .toHz = 1174.7f,
               .length = 0.2f,
               .gain = 0.3f,
               .decay = 6})
        .Tone({.fromHz = 1568,
               .toHz = 1568,
               .start = 0.1f,
               .length = 0.35f,
               .gain = 0.2f,
               .decay = 8})
        .Build();
}

// Backgrounds: a few seconds of shaped noise that loop without a seam.
constexpr float kAmbienceSeconds = 4.5f;
// Used by all three backgrounds, the 8-second waves included.
constexpr float kAmbienceCrossfade = 0.5f;

// A park: wind, and now and then a bird.
SoundClip Park() {
    SoundSynth synth(kAmbienceSeconds);
    // The swell is applied while the wind is the only layer, before the birds go in.
    synth.Noise({.cutoffHz = 350, .length = kAmbienceSeconds, .gain = 0.5f, .seed = 11})
        .Swell(0.25f, 0.6f);
    // The first two chirps make a pair, with 0.08 s between the end of one and the start of the
    // next; the third stands alone. All of them keep clear of the first and last 0.5 s of the
    // clip, the stretch the crossfade is concerned with.
    for (float at : {0.8f, 0.95f, 2.6f}) {
        synth.Tone({.fromHz = 3200,
                    .toHz = 4100,
                    .start = at,
                    .length = 0.07f,
                    .gain = 0.05f,
                    .decay = 15});
    }
    return synth.Seamless(kAmbienceCrossfade).Build();
}

// A crowd in the stands: a murmur that rises and falls, with a hiss of voices above it.
SoundClip Crowd(float size) {
    // `size` scales both layers alike, so a smaller crowd is quieter but keeps its character: 1
    // gives gains of 0.9 and 0.08, 0.5 gives 0.45 and 0.04. The seeds differ so that the hiss is
    // not the murmur's own noise over again.
    return SoundSynth(kAmbienceSeconds)
        .Noise({.cutoffHz = 600, .length = kAmbienceSeconds, .gain = 0.9f * size, .seed = 21})
        .Noise({.cutoffHz = 2500, .length = kAmbienceSeconds, .gain = 0.08f * size, .seed = 22})
        .Swell(0.5f, 0.35f)
        .Seamless(kAmbienceCrossfade)
        .Build();
}

// A beach: slow waves.
SoundClip Waves() {
    // The length is given twice, to the synth and to the noise; a shorter noise would leave
    // silence before the loop.
    return SoundSynth(8)
        .Noise({.cutoffHz = 700, .length = 8, .gain = 0.9f, .seed = 31})
        .Swell(0.25f, 0.9f)
        .Seamless(kAmbienceCrossfade)
        .Build();
}

}  // namespace

const char* AmbienceOf(Scenes look) {
    switch (look) {
        case Scenes::Normal:
            return "ambience/park";
        // Both football stadiums share one background, so Register needs a single entry for the
        // two.
        case Scenes::Stadium:
        case Scenes::StadiumGrass:
            return "ambience/stadium";
        case Scenes::StadiumTennis:
            return "ambience/tennis";
        case Scenes::StadiumTennisSand:
            return "ambience/beach";
    }
    // Reached only by a value that none of the cases names; it falls back to the park.
    return "ambience/park";
}

// Hands over the functions themselves and calls none of them here. A new sound needs both a name
// in the header and an entry in this list.
void Register(platform::AudioSystem& audio) {
    audio.Register(kKick, Kick);
    audio.Register(kBounce, Bounce);
    audio.Register(kNet, Net);
    audio.Register(kPoint, Point);
    audio.Register(kWin, Win);
    audio.Register(kLoss, Loss);
    audio.Register(kButton, Button);
    audio.Register(kCoin, Coin);
    audio.Register(kPickUp, PickUp);
    audio.Register(kPraise, Praise);
    audio.Register(AmbienceOf(Scenes::Normal), Park);
    // A recipe takes no arguments, so the lambda fixes the crowd's size: full here, half for the
    // tennis stadium.
    audio.Register(AmbienceOf(Scenes::Stadium), [] { return Crowd(1); });
    audio.Register(AmbienceOf(Scenes::StadiumTennis), [] { return Crowd(0.5f); });
    audio.Register(AmbienceOf(Scenes::StadiumTennisSand), Waves);
}

}  // namespace kickrally::sounds
