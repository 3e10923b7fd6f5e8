#pragma once

#include "engine/AudioEngine.h"

#include <string>

// Plays the sound effect of a button press ("mn_m00", "mn_m03").
// FIXME: goes straight to the engine until SoundManager lands; then this one line becomes
// SoundManager::getInstance().playEffect(soundID), which honours the sound switches.
inline void playButtonSound(const std::string& soundID) {
    engine::AudioEngine::play2d(soundID + ".ogg");
}
