/*
 * Checks the sound manager through the calls it makes on the audio engine, which records them in a
 * log. A test acts on the manager, takes the log and compares it with the exact list of expected
 * calls, so an extra, missing or reordered call fails. The manager is a singleton shared by all
 * tests here, and the log is emptied during set-up. The settings test looks at the stored local
 * JSON and the flush count instead.
 */
#include "app/SoundManager.h"

#include "data/UserData.h"
#include "engine/AudioEngine.h"
#include "engine/SimpleAudioEngine.h"
#include "support/PlayerDataTest.h"

#include <vector>

namespace {

using engine::AudioCall;
using engine::AudioEngine;

// Builds an expected log entry. The defaults fit calls that carry only an operation and an ID,
// such as "stop"; the value is the volume for "play2d" and "setVolume", and the time for
// "setCurrentTime".
AudioCall call(const char* operation, int id, const std::string& file = {}, bool loop = false,
               float value = 0.0f) {
    AudioCall result;
    result.operation = operation;
    result.id = id;
    result.file = file;
    result.loop = loop;
    result.value = value;
    return result;
}

class SoundManagerTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        AudioEngine::end();
        // Cleared last, so that nothing logged during set-up can appear in a test's first look.
        AudioEngine::clearCallLog();
    }
    // The calls made since the last look, which starts a new record.
    static std::vector<AudioCall> takeCalls() {
        // Copied before the log is cleared; the other order would return an empty list each time.
        std::vector<AudioCall> calls = AudioEngine::getCallLog();
        AudioEngine::clearCallLog();
        return calls;
    }

    // Bound when the fixture object is constructed, which is before SetUp runs.
    SoundManager& sound = SoundManager::getInstance();
};

TEST_F(SoundManagerTest, StartsWithoutMusicAndWithBothSwitchesOn) {
    EXPECT_EQ(sound.getCurrentPlayMusicID(), -1);
    EXPECT_TRUE(sound.getIsPlayBackGroundMusic());
    EXPECT_TRUE(sound.getIsPlayEffect());
}

// The switch mutes instead of preventing playback: music started while off still gets an ID and
// plays at volume 0. Switching on then only raises the volume of that same ID to 0.3.
TEST_F(SoundManagerTest, MusicStartedWhileOffBecomesAudibleWithoutRestarting) {
    sound.setIsPlayBackGroundMusic(false);
    // Drops whatever the switch itself logged, so the next look holds only the start of the music.
    takeCalls();
    sound.playBackGroundMusic("bg_s00", true);
    const int music = sound.getCurrentPlayMusicID();
    EXPECT_NE(music, -1);
    EXPECT_EQ(takeCalls(), std::vector<AudioCall>{call("play2d", music, "bg_s00.ogg", true, 0.0f)});

    sound.setIsPlayBackGroundMusic(true);
    EXPECT_EQ(takeCalls(), std::vector<AudioCall>{call("setVolume", music, {}, false, 0.3f)});
    EXPECT_EQ(sound.getCurrentPlayMusicID(), music);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PLAYING);
}

TEST_F(SoundManagerTest, SecondMusicStopsTheFirstAndStoppingTwiceIsHarmless) {
    sound.playBackGroundMusic("bg_s00", true);
    const int first = sound.getCurrentPlayMusicID();
    sound.playBackGroundMusic("bg_s03", true);
    const int second = sound.getCurrentPlayMusicID();
    // The old music has to be stopped before the new one starts, so the stop carries the first ID
    // and lies between the two plays.
    EXPECT_EQ(takeCalls(), (std::vector<AudioCall>{
                               call("play2d", first, "bg_s00.ogg", true, 0.3f),
                               call("stop", first),
                               call("play2d", second, "bg_s03.ogg", true, 0.3f),
                           }));
    sound.stopBackGroundMusic();
    sound.stopBackGroundMusic();
    // The first stop resets the current ID to -1, so the second finds nothing to stop and logs no
    // call.
    EXPECT_EQ(takeCalls(), std::vector<AudioCall>{call("stop", second)});
    EXPECT_EQ(sound.getCurrentPlayMusicID(), -1);
}

TEST_F(SoundManagerTest, PauseResumeAndRewindActOnTheCurrentMusicOnly) {
    sound.pauseBackGroundMusic();
    sound.resumeBackGroundMusic();
    sound.rewindBackGroundMusic();
    // Without current music the three calls must not reach the engine at all.
    EXPECT_TRUE(takeCalls().empty());

    sound.playBackGroundMusic("bg_s05", true);
    const int music = sound.getCurrentPlayMusicID();
    takeCalls();
    sound.pauseBackGroundMusic();
    sound.resumeBackGroundMusic();
    sound.rewindBackGroundMusic();
    // Rewinding moves the playing position to 0 and keeps the ID, without a stop or a new play.
    EXPECT_EQ(takeCalls(), (std::vector<AudioCall>{
                               call("pause", music),
                               call("resume", music),
                               call("setCurrentTime", music, {}, false, 0.0f),
                           }));
}

TEST_F(SoundManagerTest, EffectSwitchAppliesFromTheNextEffect) {
    sound.playEffect("mn_m00");
    const std::vector<AudioCall> before = takeCalls();
    // An ASSERT, because the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(before.size(), 1u);
    // The ID is read from the recorded call itself, so this compares the operation, file, loop
    // flag and volume but leaves the ID open.
    EXPECT_EQ(before[0], call("play2d", before[0].id, "mn_m00.ogg", false, 0.3f));

    sound.setIsPlayEffect(false);
    EXPECT_TRUE(takeCalls().empty());  // the sounding effect keeps its volume
    sound.playEffect("bt_m06_23");
    const std::vector<AudioCall> after = takeCalls();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], call("play2d", after[0].id, "bt_m06_23.ogg", false, 0.0f));
    EXPECT_EQ(sound.getCurrentPlayMusicID(), -1);  // an effect's ID is not kept
}

// The rows build on each other and must stay in this order. "play_se" is absent from the first
// stored text because only the music switch has been set by then, and the third row still shows
// the false left by the second.
TEST_F(SoundManagerTest, EachSwitchRewritesTheLocalSettingsAtOnce) {
    const struct {
        const char* name;
        bool music;
        bool on;
        const char* stored;
    } cases[] = {
        {"MusicOff", true, false, R"({"play_bgm": false})"},
        {"EffectsOff", false, false, R"({"play_bgm": false, "play_se": false})"},
        {"MusicOn", true, true, R"({"play_bgm": true, "play_se": false})"},
    };
    for (const auto& c : cases) {
        const int flushes = engine::UserDefault::getInstance()->getFlushCount();
        if (c.music)
            sound.setIsPlayBackGroundMusic(c.on);
        else
            sound.setIsPlayEffect(c.on);
        // Exactly one flush per switch: none would leave the change unsaved, and two would mean a
        // needless write.
        EXPECT_EQ(engine::UserDefault::getInstance()->getFlushCount(), flushes + 1) << c.name;
        EXPECT_EQ(stored("local_json"), c.stored) << c.name;
    }
}

TEST_F(SoundManagerTest, BackgroundPausesAndResumesEverySound) {
    sound.pauseAll();
    sound.resumeAll();
    // These calls concern every sound, so they are logged with -1 in place of an ID.
    EXPECT_EQ(takeCalls(), (std::vector<AudioCall>{call("pauseAll", -1), call("resumeAll", -1)}));
}

TEST_F(SoundManagerTest, EffectGroupsAreLeftAloneOnAndroid) {
    // SetUp clears only the AudioEngine log, so this second engine's log is emptied here.
    engine::SimpleAudioEngine::getInstance()->clearCallLog();
    sound.preloadEffect("mn_m01", 1);
    sound.release(1);
    EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->getCallLog().empty());
    EXPECT_EQ(SoundManager::addExtensionFileName("bt_s23"), "bt_s23.ogg");
}

}  // namespace
