/*
 * Keeps a touch's points in view coordinates, converting them to world space through the Director
 * whenever a world location is asked for.
 */
#include "engine/Touch.h"

#include "engine/Director.h"

namespace engine {

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(mPoint); }

Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance()->convertToGL(mPreviousPoint);
}

Vec2 Touch::getStartLocation() const {
    return Director::getInstance()->convertToGL(mStartPoint);
}

Vec2 Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

void Touch::setTouchInfo(int id, const Vec2& pointInView) {
    mId = id;
    if (!mStarted) {
        mStarted = true;
        mStartPoint = pointInView;
        mPreviousPoint = pointInView;
    } else {
        // The current point becomes the previous one before mPoint is overwritten below.
        mPreviousPoint = mPoint;
    }
    mPoint = pointInView;
}

}  // namespace engine
