/*
 * Records a node's recent positions as ageing points. Each update ages the points, drops the
 * expired ones and then may add the current position, so a new point starts at age 0 and is first
 * aged on the next update. The streak holds one reference to its texture.
 */
#include "engine/MotionStreak.h"

#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke,
                                   const Color3B& color, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (texture == nullptr) return nullptr;
    return create(fade, minSegment, stroke, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke,
                                   const Color3B& color, Texture2D* texture) {
    auto* streak = new MotionStreak();
    return finishCreate(streak, streak->initWithFade(fade, minSegment, stroke, color, texture));
}

bool MotionStreak::initWithFade(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture) {
    if (!Node::init()) return false;
    mFade = fade;
    mMinSegment = minSegment;
    mStroke = stroke;
    setColor(color);
    setTexture(texture);
    scheduleUpdate();
    return true;
}

// Setting null releases the streak's reference to the texture.
MotionStreak::~MotionStreak() { setTexture(nullptr); }

void MotionStreak::setTexture(Texture2D* texture) {
    if (texture == mTexture) return;
    if (texture != nullptr) texture->retain();
    if (mTexture != nullptr) mTexture->release();
    mTexture = texture;
}

void MotionStreak::update(float delta) {
    for (TrailPoint& point : mPoints) point.age += delta;
    mPoints.erase(std::remove_if(mPoints.begin(), mPoints.end(),
                                 [this](const TrailPoint& point) { return point.age >= mFade; }),
                  mPoints.end());
    const Vec2& position = getPosition();
    // The first update adds the starting point whatever the distance.
    if (!mStartingPositionInitialized) {
        mStartingPositionInitialized = true;
        mPoints.push_back({position, 0});
        return;
    }
    // With a minimum segment of 3 and the last point at (0, 0), a streak at (2, 0) adds nothing
    // and one at (3, 0) adds a point. An empty trail, after reset() or once all points have
    // expired, gets a point even if the node stands still.
    if (mPoints.empty() || mPoints.back().position.distance(position) >= mMinSegment)
        mPoints.push_back({position, 0});
}

void MotionStreak::reset() { mPoints.clear(); }

}  // namespace engine
