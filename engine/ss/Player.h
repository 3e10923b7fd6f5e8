#pragma once

#include "engine/Node.h"
#include "engine/ss/ResourceManager.h"

#include <functional>
#include <memory>
#include <string>

namespace ss {

// A node that plays one animation of a pack of its resource manager. A play runs for its loop
// count (0: until stopped) from its start frame, then stops on its last frame and calls the end
// callback once. An endless play, an unknown animation and a play whose pack was removed never
// call it. Time advances in the per-frame update while the node runs: with frame skipping (the
// default) by the elapsed time at the animation's rate, without it by one animation frame per
// update; either way scaled by the step.
class Player : public engine::Node {
public:
    // On the default resource manager when manager is null.
    static Player* create(ResourceManager* manager = nullptr);
    using engine::Node::init;
    virtual bool init(ResourceManager* manager);

    // Takes the pack of that data name; false (logged) when the manager lacks it.
    bool setData(const std::string& dataName);
    const std::string& getDataName() const { return mDataName; }

    // Starts the named animation; an unknown name (logged) leaves the player stopped.
    void play(const std::string& animationName, int loop = 0, int startFrame = 0);
    void pause() { mPaused = true; }
    void resume() { mPaused = false; }
    // Ends the play without the end callback.
    void stop();
    // Ends the play at once as its last loop would end: the end callback runs unless the play
    // is endless. For tests, which cannot wait for an animation's real length.
    void endAnimationNow();

    bool isPlaying() const { return mPlaying; }
    const std::string& getPlayAnimeName() const { return mAnimationName; }
    int getFrameNo() const { return static_cast<int>(mFrame); }
    int getMaxFrame() const { return mLength.frames; }
    int getLoop() const { return mLoop; }
    // Loops completed in the current play.
    int getLoopCount() const { return mLoopsDone; }

    // 0 to 255.
    void setAlpha(int alpha);
    int getAlpha() const { return mAlpha; }
    void setFrameSkip(bool enabled) { mFrameSkip = enabled; }
    bool isFrameSkip() const { return mFrameSkip; }
    // Playback speed: 1 is the animation's own rate.
    void setStep(float step) { mStep = step; }
    float getStep() const { return mStep; }

    void setPlayEndCallback(const std::function<void(Player*)>& callback) {
        mPlayEndCallback = callback;
    }

    void update(float delta) override;

protected:
    Player() = default;

private:
    void finishPlay();

    ResourceManager* mManager = nullptr;
    std::string mDataName;
    std::weak_ptr<const PackData> mPack;
    std::string mAnimationName;
    AnimationLength mLength;
    bool mPlaying = false;
    bool mPaused = false;
    int mLoop = 0;
    int mLoopsDone = 0;
    float mFrame = 0;
    int mAlpha = 255;
    bool mFrameSkip = true;
    float mStep = 1;
    std::function<void(Player*)> mPlayEndCallback;
};

}  // namespace ss
