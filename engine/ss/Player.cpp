/*
 * Turns update deltas into a fractional frame position and ends a play after its loops. setData()
 * picks a pack, play() copies the animation's length out of it, and update() advances mFrame until
 * finishPlay() or stop() clears mPlaying. The pack is held weakly, so play() and update() both
 * check that it still exists.
 */
#include "engine/ss/Player.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace ss {

namespace {

// Frame counts are compared with this much slack, so that float time sums that land a hair short
// of a loop's end still end it in that frame.
constexpr float kFrameEpsilon = 1e-3f;

}  // namespace

Player* Player::create(ResourceManager* manager) {
    auto* player = new Player();
    return engine::finishCreate(player, player->init(manager));
}

bool Player::init(ResourceManager* manager) {
    if (!Node::init()) return false;
    mManager = manager != nullptr ? manager : ResourceManager::getInstance();
    scheduleUpdate();
    return true;
}

bool Player::setData(const std::string& dataName) {
    stop();
    mDataName = dataName;
    std::shared_ptr<const PackData> pack = mManager->getData(dataName);
    mPack = pack;
    if (pack == nullptr) {
        engine::log("ss::Player: no pack \"%s\"", dataName.c_str());
        return false;
    }
    return true;
}

void Player::play(const std::string& animationName, int loop, int startFrame) {
    stop();
    mAnimationName = animationName;
    std::shared_ptr<const PackData> pack = mPack.lock();
    if (pack == nullptr) {
        engine::log("ss::Player: no pack for \"%s\"", animationName.c_str());
        return;
    }
    auto found = pack->animations.find(animationName);
    if (found != pack->animations.end()) {
        mLength = found->second;
    } else if (engine::TextureCache::isPlaceholdersForMissingArt()) {
        mLength = ResourceManager::PLACEHOLDER_LENGTH;
    } else {
        engine::log("ss::Player: no animation \"%s\" in \"%s\"", animationName.c_str(),
                    pack->name.c_str());
        return;
    }
    mLoop = std::max(loop, 0);
    mLoopsDone = 0;
    // Needs at least one frame, which readLengths() ensures for table entries. With 30 frames, a
    // start of 99 becomes 29.
    mFrame = static_cast<float>(std::clamp(startFrame, 0, mLength.frames - 1));
    mPaused = false;
    mPlaying = true;
}

void Player::stop() {
    mPlaying = false;
    mPaused = false;
}

void Player::endAnimationNow() {
    if (!mPlaying) return;
    if (mLoop == 0) {
        stop();
        return;
    }
    mLoopsDone = mLoop;
    finishPlay();
}

void Player::setAlpha(int alpha) { mAlpha = std::clamp(alpha, 0, 255); }

void Player::update(float delta) {
    if (!mPlaying || mPaused) return;
    if (mPack.expired()) {
        stop();
        return;
    }
    // At 30 fps and step 1, a delta of 0.1 s advances 3 frames; without frame skipping it is 1.
    const float advance =
        mFrameSkip ? delta * static_cast<float>(mLength.fps) * mStep : mStep;
    mFrame += advance;
    const float frames = static_cast<float>(mLength.frames);
    // One long delta can cross several loop ends: in an endless play of 30 frames, 95 counts three
    // loops and leaves 5.
    while (mFrame >= frames - kFrameEpsilon) {
        ++mLoopsDone;
        if (mLoop > 0 && mLoopsDone >= mLoop) {
            finishPlay();
            return;
        }
        // The slack can end a loop early, and the difference is then negative: 29.9995 - 30 is
        // raised to 0.
        mFrame = std::max(mFrame - frames, 0.0f);
    }
}

void Player::finishPlay() {
    // Cleared before the callback, so that a play() started from it stays on.
    mPlaying = false;
    mFrame = static_cast<float>(mLength.frames - 1);
    // The callback may remove this player; nothing of it is touched afterwards.
    std::function<void(Player*)> callback = mPlayEndCallback;
    // Calling the copy lets the callback replace mPlayEndCallback without destroying the function
    // that is running.
    if (callback) callback(this);
}

}  // namespace ss
