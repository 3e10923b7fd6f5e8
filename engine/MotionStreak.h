#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

#include <string>
#include <vector>

namespace engine {

// A fading trail behind a moving node: every frame in which the streak's position has moved at
// least the minimum segment from the last point adds a point; a point vanishes fade seconds after
// it was added. The trail lies in the parent's space and is stroke points wide.
class MotionStreak : public Node {
public:
    ~MotionStreak() override;

    // Null when the texture file cannot be loaded.
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture);

    virtual bool initWithFade(float fade, float minSegment, float stroke, const Color3B& color,
                              Texture2D* texture);

    void update(float delta) override;
    // Drops every point of the trail.
    void reset();

    size_t getPointCount() const { return mPoints.size(); }
    const Vec2& getPoint(size_t index) const { return mPoints[index].position; }
    float getFade() const { return mFade; }
    float getMinSegment() const { return mMinSegment; }
    float getStroke() const { return mStroke; }
    void setStroke(float stroke) { mStroke = stroke; }
    Texture2D* getTexture() const { return mTexture; }
    void setTexture(Texture2D* texture);
    bool isFastMode() const { return mFastMode; }
    void setFastMode(bool fastMode) { mFastMode = fastMode; }
    bool isStartingPositionInitialized() const { return mStartingPositionInitialized; }
    void setStartingPositionInitialized(bool initialized) {
        mStartingPositionInitialized = initialized;
    }
    void setBlendFunc(const BlendFunc& blendFunc) { mBlendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

protected:
    MotionStreak() = default;

private:
    struct TrailPoint {
        Vec2 position;
        float age = 0;
    };

    float mFade = 0;
    float mMinSegment = 0;
    float mStroke = 0;
    Texture2D* mTexture = nullptr;
    bool mFastMode = false;
    bool mStartingPositionInitialized = false;
    BlendFunc mBlendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<TrailPoint> mPoints;
};

}  // namespace engine
