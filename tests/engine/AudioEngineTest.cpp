/*
 * Exercises two audio interfaces, one that addresses sounds by ID through static calls and one
 * that plays effects by file name through a singleton. Both keep a log of AudioCall records, and
 * the tests compare that log with expected entries built by a small helper. State, volume and
 * position are read back after each change, on live sounds as well as stopped ones. The log and
 * the sounds belong to the engine rather than to a test, so exact log comparisons need a log that
 * starts empty.
 */
#include "engine/AudioEngine.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/SimpleAudioEngine.h"

using engine::AudioCall;
using engine::AudioEngine;
using State = engine::AudioEngine::AudioState;

namespace {

// Builds an expected log entry. The defaults (no file, no loop, value 0) stand for arguments an
// operation doesn't have, so a call such as pauseAll needs only its name and ID.
AudioCall call(const char* operation, int id, const std::string& file = {}, bool loop = false,
               float value = 0.0f) {
    AudioCall made;
    made.operation = operation;
    made.id = id;
    made.file = file;
    made.loop = loop;
    made.value = value;
    return made;
}

TEST(AudioEngine, IDsAreNeverReused) {
    std::set<int> seen;
    for (int round = 0; round < 3; ++round) {
        const int id = AudioEngine::play2d("mn_m00.ogg");
        EXPECT_GE(id, 0);
        // The second member of insert's result is false when the ID was already in the set. Each
        // round ends with stop, stopAll and end, so a counter that restarted on any of them would
        // repeat an ID here.
        EXPECT_TRUE(seen.insert(id).second) << id;
        AudioEngine::stop(id);
        AudioEngine::stopAll();
        AudioEngine::end();
    }
}

TEST(AudioEngine, EmptyFileNameGivesInvalidID) {
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(AudioEngine::INVALID_AUDIO_ID), State::ERROR);
    // Operations on the invalid ID are recorded and change nothing.
    AudioEngine::pause(AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(AudioEngine::setCurrentTime(AudioEngine::INVALID_AUDIO_ID, 0.0f));
    // The three entries are the play2d call with the empty name, pause and setCurrentTime. The
    // getState query adds none.
    EXPECT_EQ(AudioEngine::getCallLog().size(), 3u);
}

TEST(AudioEngine, StateFollowsPauseResumeAndStop) {
    const int music = AudioEngine::play2d("bg_s00.ogg", true, 0.3f);
    const int effect = AudioEngine::play2d("mn_m00.ogg", false, 0.3f);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);

    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    // Pausing by ID touches one sound only; the other must keep playing until pauseAll.
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);
    AudioEngine::resume(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    EXPECT_EQ(AudioEngine::getState(effect), State::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);

    AudioEngine::stop(music);
    // A stopped ID reports ERROR, just as the invalid ID does, and resume can't bring it back.
    // Playing the file again takes a new play2d call.
    EXPECT_EQ(AudioEngine::getState(music), State::ERROR);
    AudioEngine::resume(music);
    EXPECT_EQ(AudioEngine::getState(music), State::ERROR);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(effect), State::ERROR);
}

TEST(AudioEngine, VolumeAndPositionOfLiveSounds) {
    const int music = AudioEngine::play2d("bg_s00.ogg", true, 0.0f);
    EXPECT_EQ(AudioEngine::getVolume(music), 0.0f);
    AudioEngine::setVolume(music, 0.3f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.3f);
    AudioEngine::setVolume(music, 4.0f);
    // Volume is clamped to an upper limit of 1, so asking for 4.0 reads back as exactly 1.0.
    EXPECT_EQ(AudioEngine::getVolume(music), 1.0f);

    EXPECT_TRUE(AudioEngine::setCurrentTime(music, 12.5f));
    EXPECT_EQ(AudioEngine::getCurrentTime(music), 12.5f);
    EXPECT_TRUE(AudioEngine::setCurrentTime(music, 0.0f));
    EXPECT_EQ(AudioEngine::getCurrentTime(music), 0.0f);
    // Zero is the lowest position accepted. A negative one is refused through the return value, as
    // is any position once the sound has been stopped.
    EXPECT_FALSE(AudioEngine::setCurrentTime(music, -1.0f));

    AudioEngine::stop(music);
    EXPECT_FALSE(AudioEngine::setCurrentTime(music, 1.0f));
}

TEST(AudioEngine, EveryCallIsRecordedInOrder) {
    const int music = AudioEngine::play2d("bg_s00.ogg", true, 0.3f);
    AudioEngine::setVolume(music, 0.0f);
    AudioEngine::setCurrentTime(music, 0.0f);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stop(music);
    AudioEngine::uncacheAll();
    // Operations that act on all sounds are logged with ID -1. The position passed to
    // setCurrentTime is 0, which equals the helper's default value, so that entry needs no
    // explicit value.
    EXPECT_EQ(AudioEngine::getCallLog(),
              (std::vector<AudioCall>{call("play2d", music, "bg_s00.ogg", true, 0.3f),
                                      call("setVolume", music, {}, false, 0.0f),
                                      call("setCurrentTime", music), call("pauseAll", -1),
                                      call("resumeAll", -1), call("stop", music),
                                      call("uncacheAll", -1)}));
    AudioEngine::clearCallLog();
    EXPECT_TRUE(AudioEngine::getCallLog().empty());
}

TEST(SimpleAudioEngine, PreloadAndUnloadAreTrackedAndRecorded) {
    auto* engine = engine::SimpleAudioEngine::getInstance();
    engine->preloadEffect("mn_m00.mp3");
    engine->preloadEffect("bt_m01.mp3");
    EXPECT_TRUE(engine->isEffectPreloaded("mn_m00.mp3"));
    engine->unloadEffect("mn_m00.mp3");
    // Unloading a file that was never preloaded has no effect on the others, but the call is still
    // logged.
    engine->unloadEffect("never_loaded.mp3");
    EXPECT_FALSE(engine->isEffectPreloaded("mn_m00.mp3"));
    EXPECT_TRUE(engine->isEffectPreloaded("bt_m01.mp3"));

    const unsigned first = engine->playEffect("bt_m01.mp3");
    const unsigned second = engine->playEffect("bt_m01.mp3", true, 1.0f, 0.0f, 0.3f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(engine->playEffect(""), 0u);
    engine->stopAllEffects();

    // Plain playEffect calls log no loop and a value of 1. For the second call the logged value is
    // 0.3, its last argument; the 1.0 and 0.0 before it don't appear. A refused empty name is
    // logged with the returned 0, while calls without a sound ID use -1. Queries to
    // isEffectPreloaded leave no entry.
    EXPECT_EQ(engine->getCallLog(),
              (std::vector<AudioCall>{
                  call("preloadEffect", -1, "mn_m00.mp3"), call("preloadEffect", -1, "bt_m01.mp3"),
                  call("unloadEffect", -1, "mn_m00.mp3"),
                  call("unloadEffect", -1, "never_loaded.mp3"),
                  call("playEffect", static_cast<int>(first), "bt_m01.mp3", false, 1.0f),
                  call("playEffect", static_cast<int>(second), "bt_m01.mp3", true, 0.3f),
                  call("playEffect", 0, "", false, 1.0f), call("stopAllEffects", -1)}));
}

}  // namespace
