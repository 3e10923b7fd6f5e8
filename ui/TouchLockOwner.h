#pragma once

#include <functional>

// One button's part in the game's one-button touch lock (the game manager's flag): a press that
// begins while the lock is free takes it, and only that press may click. The lock and the
// ownership end together when the press ends, is cancelled or the button leaves the scene, so a
// button whose press produces no click holds nothing afterwards. Main thread only.
class TouchLockOwner {
public:
    // A press begins: take a free lock. A second press on the owner (another finger) frees the
    // lock and ends the ownership, so neither press clicks.
    void began();
    // The press ended inside the button: free the lock and end the ownership; the click that
    // follows runs when this press held the lock.
    void ended();
    // The press was cancelled or the button left the scene: free the lock if held, no click.
    void released();
    // The click after an ended press: runs action when that press held the lock, else nothing.
    void click(const std::function<void()>& action);

    bool isOwner() const { return mLockOwner; }

private:
    bool mLockOwner = false;
    // The press that just ended held the lock: its click may run.
    bool mClickDue = false;
};
