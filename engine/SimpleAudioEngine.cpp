/*
 * Keeps an in-memory record of sound-effect requests. Each command goes through record(), which
 * appends to one list in call order, and the list grows until clearCallLog() empties it. The
 * preloaded names, the next sound ID and the volume are kept beside the log in the single shared
 * instance.
 */
#include "engine/SimpleAudioEngine.h"

#include <algorithm>

namespace engine {

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine instance;
    return &instance;
}

void SimpleAudioEngine::record(const char* operation, const std::string& file, int id,
                               float value, bool loop) {
    AudioCall call;
    call.operation = operation;
    call.id = id;
    call.file = file;
    call.loop = loop;
    call.value = value;
    mCalls.push_back(std::move(call));
}

void SimpleAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    // An empty name is logged but not stored. Repeated preloads share one set entry, so a single
    // unload undoes them.
    if (!file.empty()) mPreloaded.insert(file);
}

void SimpleAudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect", file);
    mPreloaded.erase(file);
}

bool SimpleAudioEngine::isEffectPreloaded(const std::string& file) const {
    return mPreloaded.count(file) > 0;
}

unsigned int SimpleAudioEngine::playEffect(const std::string& file, bool loop, float /*pitch*/,
                                           float /*pan*/, float gain) {
    // An empty name uses up no ID: playing "a", "" and "b" on a new engine returns 1, 0 and 2.
    const unsigned int id = file.empty() ? 0 : mNextSoundID++;
    record("playEffect", file, static_cast<int>(id), gain, loop);
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned int soundID) {
    record("stopEffect", {}, static_cast<int>(soundID));
}

void SimpleAudioEngine::stopAllEffects() { record("stopAllEffects"); }

void SimpleAudioEngine::pauseAllEffects() { record("pauseAllEffects"); }

void SimpleAudioEngine::resumeAllEffects() { record("resumeAllEffects"); }

void SimpleAudioEngine::setEffectsVolume(float volume) {
    // The log gets the volume as passed, the field the clamped one: 1.5 is logged as 1.5 but
    // stored as 1.0.
    record("setEffectsVolume", {}, -1, volume);
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
