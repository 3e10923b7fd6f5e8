/*
 * Checks how a Player runs animations from a data pack and when it reports their end. A pack is
 * registered with the ResourceManager by file name, a player selects it by the resulting key, and
 * play then starts an animation with a loop count and a start frame. The fixture advances the
 * engine one frame at a time and records the frame in which the end callback comes, so the timing
 * is checked to the exact frame.
 */
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/ss/Player.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using ss::Player;
using ss::ResourceManager;

namespace {

// Fixture with the effects2 pack loaded and a scene running. The counters are shared by all
// players made with addPlayer, so ends is a total over them.
class PlayerTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The file is added with its extension but known afterwards by the bare key. A fatal
        // failure here keeps the test body from running without its pack.
        ASSERT_EQ(ResourceManager::getInstance()->addData("effects2.ssbp"), "effects2");
        scene = engine::Scene::create();
        runScene(scene);
    }

    // A player on effects2, added to the scene, counting its end callbacks and the frame of
    // each.
    Player* addPlayer() {
        Player* player = Player::create();
        player->setData("effects2");
        player->setPlayEndCallback([this](Player*) {
            ++ends;
            // step has already counted the current frame when the callback runs, so the number is
            // 1-based.
            endFrame = framesRun;
        });
        scene->addChild(player);
        return player;
    }

    // Raises framesRun before running each frame, so that a callback during the frame reads that
    // frame's own number. Calling runFrames directly would leave the counter behind.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++framesRun;
            runFrames(1);
        }
    }

    engine::Scene* scene = nullptr;
    int ends = 0;
    // Stays at -1 until a play ends.
    int endFrame = -1;
    int framesRun = 0;
};

// One way of starting an animation and the engine frame in which it must end.
struct TimingCase {
    const char* name;
    const char* animation;
    int loops;
    // Counted in the animation's own frames, not in engine frames.
    int startFrame;
    bool frameSkip;
    float step;
    int endFrame;  // the engine frame (1-based, at 60 per second) whose update ends the play

    friend void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }
};

class PlayerTimingTest : public PlayerTest, public testing::WithParamInterface<TimingCase> {};

}  // namespace

TEST_P(PlayerTimingTest, EndCallbackComesOnceAfterTheLastLoop) {
    const TimingCase& c = GetParam();
    Player* player = addPlayer();
    // With frame skip the animation keeps to real time, so 15 frames at 30 per second take 30
    // updates. Without it each update moves on one animation frame, so the same animation ends
    // after 15.
    player->setFrameSkip(c.frameSkip);
    player->setStep(c.step);
    // Starting at frame 5 leaves 10 of 15 frames, which is 20 engine frames. The second loop
    // starts from 0 and takes the full 30, hence 50 for the two.
    player->play(c.animation, c.loops, c.startFrame);
    // Stops one frame short of the end, so a callback that comes early is caught as well as a late
    // one.
    step(c.endFrame - 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(player->isPlaying());
    step(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endFrame, c.endFrame);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->getLoopCount(), c.loops);
    // A finished player rests on its last frame and doesn't wrap to 0.
    EXPECT_EQ(player->getFrameNo(), player->getMaxFrame() - 1);
    step(120);
    EXPECT_EQ(ends, 1);
}

// ef020203 has 15 frames at 30 per second (0.5 s), ef021201 60 frames at 60 per second (1 s).
INSTANTIATE_TEST_SUITE_P(
    Timings, PlayerTimingTest,
    testing::Values(TimingCase{"Once", "ef020203", 1, 0, true, 1, 30},
                    TimingCase{"ThreeLoops", "ef020203", 3, 0, true, 1, 90},
                    TimingCase{"FromAStartFrame", "ef020203", 1, 5, true, 1, 20},
                    TimingCase{"StartFrameOnlyShortensTheFirstLoop", "ef020203", 2, 5, true, 1, 50},
                    TimingCase{"AtItsOwnRate", "ef021201", 1, 0, true, 1, 60},
                    TimingCase{"DoubleStep", "ef021201", 2, 0, true, 2, 60},
                    TimingCase{"WithoutFrameSkipOneFramePerUpdate", "ef020203", 1, 0, false, 1,
                               15}),
    [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, EndlessUnknownAndRemovedPlaysNeverCallBack) {
    // A second pack is needed because effects2 is removed below, while the endless play has to go
    // on.
    ResourceManager::getInstance()->addData("nowloading.ssbp");
    Player* endless = addPlayer();
    endless->setData("nowloading");
    // A loop count of 0 means endless.
    endless->play("nl0101", 0, 0);
    Player* unknown = addPlayer();
    unknown->play("no_such_animation", 1, 0);
    EXPECT_FALSE(unknown->isPlaying());
    Player* removed = addPlayer();
    removed->play("ef021201", 1, 0);
    // Takes the file name, as addData does, not the key. Removing the pack stops the play that
    // uses it, without an end callback.
    ResourceManager::getInstance()->removeData("effects2.ssbp");
    step(300);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(endless->isPlaying());
    EXPECT_EQ(endless->getLoopCount(), 5);  // 300 frames of a 1 s loop
    EXPECT_FALSE(removed->isPlaying());

    // Added again, the pack serves new plays but not the one that was cut.
    ResourceManager::getInstance()->addData("effects2.ssbp");
    // The data has to be set again before the player can start something from the pack that was
    // added back.
    EXPECT_TRUE(removed->setData("effects2"));
    removed->play("ef020203", 1, 0);
    step(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerTest, PacksTheTableDoesNotKnowAreNotAdded) {
    EXPECT_EQ(ResourceManager::getInstance()->addData("unknown_pack.ssbp"), "");
    EXPECT_FALSE(ResourceManager::getInstance()->isDataKeyExists("unknown_pack"));
    Player* player = Player::create();
    EXPECT_FALSE(player->setData("unknown_pack"));

    // With placeholders on, an unknown pack is accepted. Its key drops both the folder and the
    // extension of the path.
    engine::TextureCache::setPlaceholdersForMissingArt(true);
    EXPECT_EQ(ResourceManager::getInstance()->addData("packs/unknown_pack.ssbp"), "unknown_pack");
    EXPECT_TRUE(player->setData("unknown_pack"));
    // A placeholder pack takes an animation name it has never seen and gives it the standard
    // placeholder length.
    player->play("anything", 1, 0);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->getMaxFrame(), ResourceManager::PLACEHOLDER_LENGTH.frames);
}

TEST_F(PlayerTest, EndAnimationNowCallsBackOnceExceptForEndlessPlays) {
    Player* player = addPlayer();
    player->play("ef021201", 2, 0);
    // Ends both loops at once with a single callback. The second call finds nothing playing and
    // does nothing.
    player->endAnimationNow();
    EXPECT_EQ(ends, 1);
    player->endAnimationNow();
    EXPECT_EQ(ends, 1);

    player->play("ef021201", 0, 0);
    // An endless play stops as well, but without a callback, so ends keeps its 1.
    player->endAnimationNow();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerTest, CallbackMayRemoveThePlayer) {
    Player* player = addPlayer();
    player->setPlayEndCallback([this](Player* ended) {
        ++ends;
        // Drops the scene's reference in the middle of the player's own update, so the player has
        // to outlive that call.
        ended->removeFromParent();
    });
    player->play("ef020203", 1, 0);
    // The play ends at frame 30; the ten extra frames would show a late second callback or a use
    // of the removed player.
    step(40);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the camera is left
}

TEST_F(PlayerTest, PlayerOffTheSceneWaits) {
    Player* player = Player::create();
    // The scene doesn't hold the player yet, and the first frame would drain the pool's reference.
    player->retain();
    player->setData("effects2");
    player->setPlayEndCallback([this](Player*) { ++ends; });
    player->play("ef020203", 1, 0);
    // Twice the length of the animation, yet the player stays at frame 0 because it isn't running.
    step(60);
    EXPECT_EQ(player->getFrameNo(), 0);
    scene->addChild(player);
    player->release();
    // The full 30 frames are counted from the moment the player enters the scene.
    step(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerTest, AlphaIsClamped) {
    Player* player = Player::create();
    // Values outside 0 to 255 are pulled to the nearer end: 300 gives 255 and -5 gives 0.
    player->setAlpha(300);
    EXPECT_EQ(player->getAlpha(), 255);
    player->setAlpha(-5);
    EXPECT_EQ(player->getAlpha(), 0);
}
