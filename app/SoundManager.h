#pragma once

#include "framework/Singleton.h"

#include <map>
#include <string>

// The one way the game plays sound: one looping music track at a time and one-shot effects,
// each named by a short sound ID (the file name without extension), under the music and effect
// switches that the local settings keep. Music always runs, silently while switched off, so that
// switching it on makes the running track audible without restarting it. Main thread only.
class SoundManager final : public vlt::Singleton<SoundManager> {
public:
    static constexpr float kVolume = 0.3f;

    SoundManager();

    // The audio ID of the current music; -1 when none.
    virtual int getCurrentPlayMusicID() const { return mCurrentMusicID; }
    virtual bool getIsPlayBackGroundMusic() const { return mPlayMusic; }
    virtual bool getIsPlayEffect() const { return mPlayEffect; }

    // Stops the current music and starts the file of the ID, at volume 0 while switched off.
    void playBackGroundMusic(const std::string& soundID, bool loop);
    void stopBackGroundMusic();
    // Pause, resume or rewind the current music; nothing without one.
    void pauseBackGroundMusic();
    void resumeBackGroundMusic();
    void rewindBackGroundMusic();
    // Plays the effect once, at volume 0 while effects are switched off.
    void playEffect(const std::string& soundID);
    void pauseAll();
    void resumeAll();
    // Sets the switch, writes "play_bgm" to the local settings and saves them, and sets the
    // current music's volume.
    void setIsPlayBackGroundMusic(bool on);
    // Sets the switch and writes "play_se" to the local settings and saves them; effects already
    // sounding keep their volume.
    void setIsPlayEffect(bool on);
    // Preload an effect under a group, or unload a group's effects. Only the simple sound engine
    // of platforms other than Android keeps preloaded effects; on Android they do nothing.
    void preloadEffect(const std::string& soundID, int group);
    void release(int group);
    // The file of a sound ID on the running platform: "%s.ogg" on Android, "%s.mp3" elsewhere.
    static std::string addExtensionFileName(const std::string& soundID);

private:
    static bool usesSimpleAudioEngine();

    std::map<std::string, int> mPreloadedEffects;  // sound ID to group
    int mCurrentMusicID = -1;
    bool mPlayMusic = true;
    bool mPlayEffect = true;
    float mMusicVolume = kVolume;
    float mEffectVolume = kVolume;
};
