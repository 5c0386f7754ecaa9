#pragma once
// The game's sounds, all made by the game itself when first played: the names scene wiring gives
// its components, and the recipes behind them.

#include "platform/audio/audio_system.hpp"
#include "progression/level_manager.hpp"

namespace kickrally::sounds {

inline constexpr const char* kKick = "kick";
inline constexpr const char* kBounce = "bounce";
inline constexpr const char* kNet = "net";
inline constexpr const char* kPoint = "point";
inline constexpr const char* kWin = "win";
inline constexpr const char* kLoss = "loss";
inline constexpr const char* kButton = "button";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kPickUp = "pickUp";
inline constexpr const char* kPraise = "praise";

// The looping background of each court environment.
const char* AmbienceOf(Scenes look);

void Register(platform::AudioSystem& audio);

}  // namespace kickrally::sounds
