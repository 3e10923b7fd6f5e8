#pragma once

#include <functional>

// One button's part in the game's one-button touch lock (the game manager's flag): a press that
// begins while the lock is free takes it, and only that button may click. The lock is freed when
// the press ends, is cancelled or the button leaves the scene; the button stays the owner from
// the end of its press until the click that follows. Main thread only.
class TouchLockOwner {
public:
    // A press begins: take a free lock; a press on the owner frees it. Afterwards this button
    // owns the lock only when it took it now.
    void began();
    // The press ended inside the button: free the lock, keep the ownership for the click.
    void ended();
    // The press was cancelled or the button left the scene: free the lock, drop the ownership.
    void released();
    // The click after an ended press: for the owner runs action, then frees the lock and drops
    // the ownership; for any other button nothing happens.
    void click(const std::function<void()>& action);

    bool isOwner() const { return mLockOwner; }

private:
    bool mLockOwner = false;
};
