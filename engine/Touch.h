#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// One finger on the screen. Locations are in design units: "in view" ones with y growing down
// from the top of the view, the others in world space (y up).
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return mId; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    // getLocation() - getPreviousLocation().
    Vec2 getDelta() const;
    Vec2 getLocationInView() const { return mPoint; }
    Vec2 getPreviousLocationInView() const { return mPreviousPoint; }
    Vec2 getStartLocationInView() const { return mStartPoint; }

    // Moves the touch to a point in view; the first call also sets the start point.
    void setTouchInfo(int id, const Vec2& pointInView);

private:
    int mId = 0;
    bool mStarted = false;
    Vec2 mPoint;
    Vec2 mPreviousPoint;
    Vec2 mStartPoint;
};

}  // namespace engine
