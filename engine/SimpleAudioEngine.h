#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/AudioCall.h"

namespace engine {

// The simple effect engine of platforms without the streamed one. The stand-in plays nothing: it
// tracks which effects are preloaded and records every call for tests. Main thread only.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    bool isEffectPreloaded(const std::string& file) const;

    // Returns the effect's sound ID (from 1, never reused); 0 for an empty file name.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned int soundID);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return mEffectsVolume; }

    const std::vector<AudioCall>& getCallLog() const { return mCalls; }
    void clearCallLog() { mCalls.clear(); }

private:
    SimpleAudioEngine() = default;
    void record(const char* operation, const std::string& file = {}, int id = -1,
                float value = 0.0f, bool loop = false);

    std::set<std::string> mPreloaded;
    unsigned int mNextSoundID = 1;
    float mEffectsVolume = 1.0f;
    std::vector<AudioCall> mCalls;
};

}  // namespace engine
