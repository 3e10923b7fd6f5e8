#include "ui/MyButton2.h"

MyButton2* MyButton2::create() {
    auto* button = new MyButton2();
    return engine::finishCreate(button, button->init());
}

bool MyButton2::init() {
    if (!engine::ui::Button::init())
        return false;
    addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        switch (type) {
            case TouchEventType::BEGAN:
                mLock.began();
                if (mOnTouchBegan)
                    mOnTouchBegan();
                break;
            case TouchEventType::MOVED:
                break;
            case TouchEventType::ENDED:
                mLock.ended();
                break;
            case TouchEventType::CANCELED:
                mLock.released();
                break;
        }
    });
    return true;
}

void MyButton2::onExit() {
    // Before the base runs the caller's exit callback, which may let go of this button.
    mLock.released();
    engine::ui::Button::onExit();
}

void MyButton2::addClickEventListener(const ccWidgetClickCallback& callback) {
    // An empty callback takes the click away, as on a plain button.
    if (!callback) {
        engine::ui::Button::addClickEventListener(nullptr);
        return;
    }
    engine::ui::Button::addClickEventListener(
        [this, callback](engine::Ref* sender) { mLock.click([&] { callback(sender); }); });
}
