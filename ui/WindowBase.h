#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "ui/WindowButtonBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The modal window: a nine-slice frame around a content column (a title and a markup text, or
// a content node) above a centred row of buttons. A press on button i calls the callback with
// (window, i), then plays that button's sound. The window pops in and out with short animations
// during which its buttons ignore touches, and carries the flags by which the window queue
// decides whether it may be interrupted and whether a screen disabler goes under it.
class WindowBase : public engine::ui::Scale9Sprite {
public:
    using Callback = std::function<void(WindowBase*, int)>;
    using OpenCallback = std::function<void(WindowBase*)>;
    using DoneCallback = std::function<void(WindowBase*)>;
    using ButtonFactory = std::function<WindowButtonBase*(
        const std::string& label, float z, const WindowButtonBase::ClickCallback& click)>;

    // Mask values of the option.
    static constexpr int32_t kOptionUnused = 1;
    static constexpr int32_t kOptionInterruptible = 2;
    static constexpr int32_t kOptionStartHidden = 8;

    // Each returns false when the frame names no loaded sprite frame. Buttons sound "mn_m00"
    // unless the sounds are given, one per label.
    virtual bool init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& labels, float z, const Callback& callback,
                      const std::string& frame, const engine::Rect& capInsets,
                      const ButtonFactory& factory, int32_t option);
    virtual bool init(engine::Node* content, const std::vector<std::string>& labels, float z,
                      const Callback& callback, const std::string& frame,
                      const engine::Rect& capInsets, const ButtonFactory& factory, int32_t option);
    virtual bool init(engine::Node* content, const std::vector<std::string>& labels,
                      const std::vector<std::string>& sounds, float z, const Callback& callback,
                      const std::string& frame, const engine::Rect& capInsets,
                      const ButtonFactory& factory, int32_t option);
    virtual int32_t getOption() const { return mOption; }
    virtual bool getDisablerFlag() const { return mDisablerFlag; }
    virtual void setDisablerFlag(bool flag) { mDisablerFlag = flag; }
    virtual bool getGlayOutFlag() const { return mGlayOutFlag; }
    virtual float getDisablerGlobalZOrder() const { return mDisablerGlobalZOrder; }
    virtual void setDisablerGlobalZOrder(float z) { mDisablerGlobalZOrder = z; }
    virtual bool getAnimationFlag() const { return mAnimationFlag; }

    // Pops the window in from scale 0 and opacity 0 within 0.1 s; its buttons are dead until
    // the end, when the open callback runs.
    void open();
    // Pops the window out (fade 2/15 s, squash to 70 % height in 0.1 s), hides it and then runs
    // done, which is required. A pop-in still running stops: its open callback never runs.
    void close(const DoneCallback& done);
    void setOpenCallBack(const OpenCallback& callback) { mOpenCallBack = callback; }

    int getButtonCount() const { return static_cast<int>(mButtons.size()); }
    // index below getButtonCount().
    WindowButtonBase* getButton(int index) const;

    // A dimmed screen disabler at level z goes under the window while it is shown.
    void enableGlayOut(float z);

protected:
    using engine::ui::Scale9Sprite::init;
    WindowBase() = default;

private:
    void setButtonsTouchable(bool touchable);

    std::vector<WindowButtonBase*> mButtons;
    OpenCallback mOpenCallBack;
    int32_t mOption = 0;
    bool mDisablerFlag = false;
    bool mGlayOutFlag = false;
    float mDisablerGlobalZOrder = 0;
    bool mAnimationFlag = false;
};
