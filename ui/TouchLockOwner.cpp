#include "ui/TouchLockOwner.h"

#include "app/GameManager.h"

namespace {

bool isLockTaken() {
    return GameManager::getInstance().getActiveButtonEnabled();
}

void setLockTaken(bool taken) {
    GameManager::getInstance().setActiveButtonEnabled(taken);
}

}  // namespace

void TouchLockOwner::began() {
    // A second press on the owner (another finger) frees the lock; a press that finds another
    // button holding it never clicks.
    if (isLockTaken()) {
        released();
        return;
    }
    setLockTaken(true);
    mLockOwner = true;
    mClickDue = false;
}

void TouchLockOwner::ended() {
    const bool held = mLockOwner;
    released();
    mClickDue = held;
}

void TouchLockOwner::released() {
    mClickDue = false;
    if (mLockOwner)
        setLockTaken(false);
    mLockOwner = false;
}

void TouchLockOwner::click(const std::function<void()>& action) {
    if (!mClickDue)
        return;
    mClickDue = false;
    action();
}
