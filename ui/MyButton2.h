#pragma once

#include "engine/ui/Button.h"
#include "ui/TouchLockOwner.h"

#include <functional>

// The engine's UI button under the one-button touch lock: it takes the lock when a press begins
// while the lock is free, gives it back when the press ends, is cancelled or the button leaves
// the scene, and clicks only when it held the lock for that press.
class MyButton2 : public engine::ui::Button {
public:
    static MyButton2* create();

    // Derived buttons call it from their own init.
    bool init() override;

    // callback runs with the sender, only for the press that held the lock.
    void addClickEventListener(const ccWidgetClickCallback& callback);
    // callback runs at the start of every press, before any click; the lock is handled as ever.
    void addTouchBeganListener(const std::function<void()>& callback) { mOnTouchBegan = callback; }
    // Frees the lock a press still holds; the exit callback slot stays the caller's.
    void onExit() override;

protected:
    MyButton2() = default;

private:
    TouchLockOwner mLock;
    std::function<void()> mOnTouchBegan;
};
