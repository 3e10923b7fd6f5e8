/*
 * Plays music and effects through AudioEngine and tracks the one current music track by its audio
 * ID, which the pause, resume, rewind and volume calls all share. A switched-off sound is still
 * started, at volume 0. Preloading goes separately through SimpleAudioEngine, with a map from
 * sound ID to group that release uses to unload a whole group.
 */
#include "app/SoundManager.h"

#include "app/ReleaseGroup.h"
#include "data/UserData.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/SimpleAudioEngine.h"

SoundManager::SoundManager() = default;

bool SoundManager::usesSimpleAudioEngine() {
    return engine::Application::getInstance()->getTargetPlatform() !=
           engine::Application::Platform::OS_ANDROID;
}

std::string SoundManager::addExtensionFileName(const std::string& soundID) {
    return soundID + (usesSimpleAudioEngine() ? ".mp3" : ".ogg");
}

// The old track is stopped first because its ID is about to be overwritten, after which nothing
// here could reach it. Starting at volume 0 lets setIsPlayBackGroundMusic make the track audible
// later.
void SoundManager::playBackGroundMusic(const std::string& soundID, bool loop) {
    if (mCurrentMusicID != engine::AudioEngine::INVALID_AUDIO_ID)
        engine::AudioEngine::stop(mCurrentMusicID);
    // A file that cannot be played gives the invalid ID, which later calls pass over.
    mCurrentMusicID = engine::AudioEngine::play2d(addExtensionFileName(soundID), loop,
                                                  mPlayMusic ? mMusicVolume : 0.0f);
}

void SoundManager::stopBackGroundMusic() {
    if (mCurrentMusicID == engine::AudioEngine::INVALID_AUDIO_ID)
        return;
    engine::AudioEngine::stop(mCurrentMusicID);
    // Clearing the ID makes later pause, resume, rewind and volume calls do nothing until new
    // music starts.
    mCurrentMusicID = engine::AudioEngine::INVALID_AUDIO_ID;
}

void SoundManager::pauseBackGroundMusic() {
    if (mCurrentMusicID != engine::AudioEngine::INVALID_AUDIO_ID)
        engine::AudioEngine::pause(mCurrentMusicID);
}

void SoundManager::resumeBackGroundMusic() {
    if (mCurrentMusicID != engine::AudioEngine::INVALID_AUDIO_ID)
        engine::AudioEngine::resume(mCurrentMusicID);
}

void SoundManager::rewindBackGroundMusic() {
    if (mCurrentMusicID != engine::AudioEngine::INVALID_AUDIO_ID)
        engine::AudioEngine::setCurrentTime(mCurrentMusicID, 0.0f);
}

void SoundManager::playEffect(const std::string& soundID) {
    engine::AudioEngine::play2d(addExtensionFileName(soundID), false,
                                mPlayEffect ? mEffectVolume : 0.0f);
}

void SoundManager::pauseAll() {
    engine::AudioEngine::pauseAll();
}

void SoundManager::resumeAll() {
    engine::AudioEngine::resumeAll();
}

// The stored flag also decides the starting volume of the next track, so the choice holds when no
// music is playing now.
void SoundManager::setIsPlayBackGroundMusic(bool on) {
    UserData& userData = UserData::getInstance();
    userData.setBool("play_bgm", on);
    userData.saveLocalData();
    mPlayMusic = on;
    if (mCurrentMusicID != engine::AudioEngine::INVALID_AUDIO_ID)
        engine::AudioEngine::setVolume(mCurrentMusicID, on ? mMusicVolume : 0.0f);
}

void SoundManager::setIsPlayEffect(bool on) {
    UserData& userData = UserData::getInstance();
    userData.setBool("play_se", on);
    userData.saveLocalData();
    mPlayEffect = on;
}

void SoundManager::preloadEffect(const std::string& soundID, int group) {
    if (!usesSimpleAudioEngine())
        return;
    engine::SimpleAudioEngine::getInstance()->preloadEffect(addExtensionFileName(soundID));
    // Preloading the same ID again overwrites its group, so only a release of the latest group
    // unloads it.
    mPreloadedEffects[soundID] = group;
}

void SoundManager::release(int group) {
    if (!usesSimpleAudioEngine())
        return;
    // The map holds bare sound IDs, so the extension is added again to unload under the same file
    // name that was preloaded.
    releaseGroup(mPreloadedEffects, group, [](const std::string& soundID) {
        engine::SimpleAudioEngine::getInstance()->unloadEffect(addExtensionFileName(soundID));
    });
}
