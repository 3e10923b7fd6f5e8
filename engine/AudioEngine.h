#pragma once

#include <string>
#include <vector>

#include "engine/AudioCall.h"

namespace engine {

// The streamed audio engine. The stand-in plays nothing: it keeps the state each audio ID would
// have (a sound plays until it is stopped) and records every call for tests. IDs start at 0 and
// are never reused while the process lives. Main thread only.
class AudioEngine {
public:
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    static constexpr int INVALID_AUDIO_ID = -1;

    // Starts file and returns its audio ID; INVALID_AUDIO_ID for an empty file name.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void stop(int audioID);
    static void stopAll();
    static void pause(int audioID);
    static void resume(int audioID);
    static void pauseAll();
    static void resumeAll();
    // Volume is clamped to [0, 1].
    static void setVolume(int audioID, float volume);
    // The volume of a live audio ID; 1.0 for an unknown one.
    static float getVolume(int audioID);
    // Moves the play position; false for an unknown ID or a negative time.
    static bool setCurrentTime(int audioID, float seconds);
    static float getCurrentTime(int audioID);
    // ERROR for an unknown or stopped ID.
    static AudioState getState(int audioID);
    static void uncacheAll();
    // Stops every sound and forgets them; IDs still keep counting up.
    static void end();

    static const std::vector<AudioCall>& getCallLog();
    static void clearCallLog();
};

}  // namespace engine
