#pragma once

#include "engine/EventTouch.h"
#include "engine/Ref.h"
#include "engine/Types.h"

#include <map>
#include <string>

namespace engine {

class Touch;

// How the design resolution is fitted into the frame. SHOW_ALL scales it uniformly until it
// fits and centres it (bars on the sides left over); UNKNOWN: no design resolution set, the
// frame size is the design size.
enum class ResolutionPolicy { SHOW_ALL, UNKNOWN };

// The surface format the app asks for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The headless stand-in of the drawing surface: a frame size in pixels, a design resolution,
// and the touch input of the frame.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);

    static void setGLContextAttrs(const GLContextAttrs& attributes);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return mViewName; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return mFrameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return mDesignSize; }
    ResolutionPolicy getResolutionPolicy() const { return mPolicy; }
    // The part of the design area that is on screen: all of it, under SHOW_ALL.
    Size getVisibleSize() const { return mDesignSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    // Where the design area lies in the frame, in pixels.
    const Rect& getViewPortRect() const { return mViewPort; }
    bool isOpenGLReady() const { return true; }

    // A touch phase at a frame point (pixels, y down from the top of the frame). The view keeps
    // one Touch per id from began to ended or cancelled and hands the event to the director's
    // event dispatcher. Moved, ended and cancelled of an unknown id are ignored; a began for an id
    // still down cancels the touch it had first.
    void handleTouch(EventTouch::EventCode code, int id, const Vec2& framePoint);
    // Forgets every touch in progress.
    void resetTouches();

    ~GLView() override;

protected:
    GLView() = default;

private:
    void updateDesignResolution();
    void dispatchTouch(EventTouch::EventCode code, Touch* touch);

    std::string mViewName;
    Size mFrameSize;
    Size mDesignSize;
    ResolutionPolicy mPolicy = ResolutionPolicy::UNKNOWN;
    float mScaleX = 1;
    float mScaleY = 1;
    Rect mViewPort;
    std::map<int, Touch*> mTouches;
};

}  // namespace engine
