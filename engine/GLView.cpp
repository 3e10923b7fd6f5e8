/*
 * Fits a design area into a frame of pixels and turns raw touch phases into events in design
 * coordinates. Setting the frame size or the design size recomputes one scale and one viewport,
 * and handleTouch uses both to map each point it passes on. The map from id to Touch is the state
 * that links the phases of one finger: a began fills it, an ended or cancelled empties it. Each
 * entry owns a reference to its Touch, so whoever removes an entry must also release it.
 */
#include "engine/GLView.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

namespace {

// One set of attributes for the whole process, not one per view. Being a local static, it is built
// on first use, so it may be set before any view exists.
GLContextAttrs& contextAttributes() {
    static GLContextAttrs attributes;
    return attributes;
}

// The frame of a phone the game was laid out for, when the app gives none.
constexpr float kDefaultFrameWidth = 640;
constexpr float kDefaultFrameHeight = 960;

}  // namespace

GLView* GLView::create(const std::string& viewName) {
    return createWithRect(viewName, Rect(0, 0, kDefaultFrameWidth, kDefaultFrameHeight));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    GLView* view = new GLView();
    view->mViewName = viewName;
    view->setFrameSize(rect.size.width, rect.size.height);
    return finishCreate(view, true);
}

GLView::~GLView() { resetTouches(); }

void GLView::setGLContextAttrs(const GLContextAttrs& attributes) {
    contextAttributes() = attributes;
}

GLContextAttrs GLView::getGLContextAttrs() { return contextAttributes(); }

void GLView::setFrameSize(float width, float height) {
    mFrameSize = Size(width, height);
    // Until a policy is set the design area follows the frame. Afterwards a new frame size changes
    // only the scale and the viewport.
    if (mPolicy == ResolutionPolicy::UNKNOWN) mDesignSize = mFrameSize;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive is ignored and the earlier size and policy stay in force.
    if (width <= 0 || height <= 0) return;
    mDesignSize = Size(width, height);
    mPolicy = policy;
    updateDesignResolution();
}

// Takes the smaller of the two ratios so that both sides fit, then halves what is left over for
// the bars. A 480x320 design in a 960x720 frame has ratios 2 and 2.25, so the scale is 2, the
// shown area 960x640 and the viewport starts at (0, 40).
void GLView::updateDesignResolution() {
    if (mDesignSize.width <= 0 || mDesignSize.height <= 0) {
        // Without a design size there is nothing to divide by: scale 1 and a viewport over the
        // whole frame let touch points through unchanged.
        mScaleX = mScaleY = 1;
        mViewPort = Rect(Vec2::ZERO, mFrameSize);
        return;
    }
    const float scale = std::min(mFrameSize.width / mDesignSize.width,
                                 mFrameSize.height / mDesignSize.height);
    mScaleX = mScaleY = scale;
    const Size shown(mDesignSize.width * scale, mDesignSize.height * scale);
    mViewPort = Rect((mFrameSize.width - shown.width) / 2, (mFrameSize.height - shown.height) / 2,
                     shown.width, shown.height);
}

void GLView::handleTouch(EventTouch::EventCode code, int id, const Vec2& framePoint) {
    // Undoes the viewport: with a scale of 2 and an origin of (0, 40), the frame point (480, 360)
    // becomes (240, 160). Points on the bars are not filtered out and land outside the design
    // area.
    const Vec2 pointInView((framePoint.x - mViewPort.origin.x) / mScaleX,
                           (framePoint.y - mViewPort.origin.y) / mScaleY);
    Touch* touch = nullptr;
    auto found = mTouches.find(id);
    if (code == EventTouch::EventCode::BEGAN) {
        if (found != mTouches.end()) {
            // A began for an id still down: the old touch is over, and its claimer hears so.
            Touch* old = found->second;
            // Taken out of the map before listeners run, so a listener that calls resetTouches
            // cannot release this touch a second time.
            mTouches.erase(found);
            dispatchTouch(EventTouch::EventCode::CANCELLED, old);
            old->release();
        }
        touch = new Touch();
        mTouches[id] = touch;
    } else {
        if (found == mTouches.end()) return;
        touch = found->second;
    }
    touch->setTouchInfo(id, pointInView);
    // A reference for the length of this call. The map's own one is given up below when the touch
    // ends, and a listener may drop it through resetTouches, yet the touch must outlive the
    // dispatch.
    touch->retain();
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        mTouches.erase(id);
        touch->release();
    }
    dispatchTouch(code, touch);
    touch->release();
}

// The event lives on the stack and carries a single touch, so its address is valid only until
// dispatchEvent returns.
void GLView::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    EventTouch event(code, {touch});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// Listeners get no cancelled event from this. Later phases of the dropped ids are ignored until a
// new began.
void GLView::resetTouches() {
    for (auto& entry : mTouches) entry.second->release();
    mTouches.clear();
}

}  // namespace engine
