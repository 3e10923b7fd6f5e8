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
    if (!isLockTaken()) {
        setLockTaken(true);
        mLockOwner = true;
        return;
    }
    // A second press on the owner frees the lock; a press on any other button never clicks.
    if (mLockOwner)
        setLockTaken(false);
    mLockOwner = false;
}

void TouchLockOwner::ended() {
    if (mLockOwner)
        setLockTaken(false);
}

void TouchLockOwner::released() {
    if (!mLockOwner)
        return;
    setLockTaken(false);
    mLockOwner = false;
}

void TouchLockOwner::click(const std::function<void()>& action) {
    if (!mLockOwner)
        return;
    action();
    setLockTaken(false);
    mLockOwner = false;
}
