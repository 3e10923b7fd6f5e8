/*
 * Simulates playback as bookkeeping: one store, created on first use, holds the sounds by ID, the
 * next ID and the call log. Playing adds an entry, the control calls look it up and change it, and
 * stopping erases it, so an ID missing from the map was stopped or never issued. Commands are
 * logged even when their ID is unknown, while the getters leave no trace. No time passes here: a
 * position moves only through setCurrentTime().
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

struct Sound {
    std::string file;
    bool loop = false;
    float volume = 1.0f;
    float seconds = 0.0f;
    AudioEngine::AudioState state = AudioEngine::AudioState::PLAYING;
};

struct AudioStore {
    int nextID = 0;
    std::map<int, Sound> sounds;
    std::vector<AudioCall> calls;
};

AudioStore& store() {
    static AudioStore instance;
    return instance;
}

Sound* find(int audioID) {
    auto found = store().sounds.find(audioID);
    return found == store().sounds.end() ? nullptr : &found->second;
}

void record(const char* operation, int id = AudioEngine::INVALID_AUDIO_ID, float value = 0.0f) {
    AudioCall call;
    call.operation = operation;
    call.id = id;
    call.value = value;
    store().calls.push_back(std::move(call));
}

}  // namespace

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    int id = INVALID_AUDIO_ID;
    if (!file.empty()) {
        // The counter moves only for a named file, so a refused play uses up no ID.
        id = store().nextID++;
        Sound sound;
        sound.file = file;
        sound.loop = loop;
        sound.volume = std::clamp(volume, 0.0f, 1.0f);
        store().sounds[id] = sound;
    }
    AudioCall call;
    call.operation = "play2d";
    call.id = id;
    call.file = file;
    call.loop = loop;
    // The log keeps the volume as asked, the sound the clamped one: 1.5 is logged as 1.5, but
    // getVolume() gives 1.0.
    call.value = volume;
    store().calls.push_back(std::move(call));
    return id;
}

void AudioEngine::stop(int audioID) {
    record("stop", audioID);
    store().sounds.erase(audioID);
}

void AudioEngine::stopAll() {
    record("stopAll");
    store().sounds.clear();
}

void AudioEngine::pause(int audioID) {
    record("pause", audioID);
    if (Sound* sound = find(audioID)) sound->state = AudioState::PAUSED;
}

void AudioEngine::resume(int audioID) {
    record("resume", audioID);
    if (Sound* sound = find(audioID)) sound->state = AudioState::PLAYING;
}

void AudioEngine::pauseAll() {
    record("pauseAll");
    for (auto& entry : store().sounds) entry.second.state = AudioState::PAUSED;
}

void AudioEngine::resumeAll() {
    record("resumeAll");
    // Also restarts sounds paused one by one with pause(), as the state does not tell how they
    // were paused.
    for (auto& entry : store().sounds) entry.second.state = AudioState::PLAYING;
}

void AudioEngine::setVolume(int audioID, float volume) {
    record("setVolume", audioID, volume);
    if (Sound* sound = find(audioID)) sound->volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioEngine::getVolume(int audioID) {
    const Sound* sound = find(audioID);
    return sound ? sound->volume : 1.0f;
}

bool AudioEngine::setCurrentTime(int audioID, float seconds) {
    record("setCurrentTime", audioID, seconds);
    Sound* sound = find(audioID);
    // Written as a negation so that NaN, for which >= is false, is refused too.
    if (sound == nullptr || !(seconds >= 0.0f)) return false;
    sound->seconds = seconds;
    return true;
}

float AudioEngine::getCurrentTime(int audioID) {
    const Sound* sound = find(audioID);
    return sound ? sound->seconds : 0.0f;
}

AudioEngine::AudioState AudioEngine::getState(int audioID) {
    const Sound* sound = find(audioID);
    return sound ? sound->state : AudioState::ERROR;
}

void AudioEngine::uncacheAll() { record("uncacheAll"); }

void AudioEngine::end() {
    record("end");
    // The counter stays: after IDs 0 and 1, the next play gets 2.
    store().sounds.clear();
}

const std::vector<AudioCall>& AudioEngine::getCallLog() { return store().calls; }

void AudioEngine::clearCallLog() { store().calls.clear(); }

}  // namespace engine
