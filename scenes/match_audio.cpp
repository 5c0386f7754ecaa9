// What the match sounds like: the court's ambience, the kicks, bounces, net, points and the end
// of the match heard from the ball, and a chime with each praise message.

#include "characters/enemy_behaviour.hpp"
#include "characters/player_behaviour.hpp"
#include "match/ball_behaviour.hpp"
#include "match_aids/match_sounds.hpp"
#include "platform/audio/audio_source.hpp"
#include "scenes/game_sounds.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::AudioSource;
using platform::Engine;

namespace {
constexpr float kAmbienceVolume = 0.5f;
// A header is a light touch, a strong kick a blow, the special volley a blast.
const std::map<Attacks, MatchSounds::Kick> kKicks = {
    {Attacks::Header, {0.6f, 1.35f}},   {Attacks::Volley, {1.0f, 0.8f}},
    {Attacks::Serve, {0.85f, 1.0f}},    {Attacks::KickSoccerBall, {0.85f, 1.1f}},
    {Attacks::Kneeing, {0.65f, 1.25f}}, {Attacks::strongKick, {1.0f, 0.85f}},
    {Attacks::clutch, {0.7f, 1.2f}},
};
// Each praise of a rally rings a little higher than the one before.
constexpr float kPraisePitchStep = 0.12f;
}  // namespace

void BuildSounds(Engine& engine, Scenes look, BallBehaviour& ball, PlayerBehaviour& player,
                 EnemyBehaviour& enemy) {
    platform::SceneObject& ambience = engine.CreateObject("Ambience");
    ambience.AddComponentWith<AudioSource>([&](AudioSource& s) {
        s.clip = sounds::AmbienceOf(look);
        s.volume = kAmbienceVolume;
        s.loop = true;
        s.playOnEnable = true;
    });
    ball.gameObject().AddComponentWith<MatchSounds>([&](MatchSounds& m) {
        m.kickClip = sounds::kKick;
        m.bounceClip = sounds::kBounce;
        m.netClip = sounds::kNet;
        m.pointClip = sounds::kPoint;
        m.winClip = sounds::kWin;
        m.lossClip = sounds::kLoss;
        m.player = &player;
        m.enemy = &enemy;
        m.net = engine.Find("Net");
        m.kicks = kKicks;
    });
}

void AddPraiseChime(platform::SceneObject& message, int index) {
    // Hidden before its chime is added, so that only showing it rings.
    message.SetActive(false);
    message.AddComponentWith<AudioSource>([&](AudioSource& s) {
        s.clip = sounds::kPraise;
        s.pitch = 1 + kPraisePitchStep * static_cast<float>(index);
        s.playOnEnable = true;
    });
}

}  // namespace kickrally::match_scene
