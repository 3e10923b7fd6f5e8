#include "ui/WindowQueue.h"

#include "app/GameManager.h"
#include "engine/ActionInterval.h"
#include "ui/ColorButton.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowBase.h"

#include <cassert>

namespace {

constexpr uint8_t kGlayOutOpacity = 100;

}  // namespace

void WindowQueue::init() {
    for (WindowBase* window : mWindows)
        window->release();
    mWindows.clear();
    mParents.clear();
    mPositions.clear();
    mScreenDisablers.clear();
    mCurrentWindowIndex = -1;
    mTransitionInFlight = false;
    ++mGeneration;
}

void WindowQueue::add(WindowBase* window, engine::Node* parent, const engine::Vec2& position) {
    assert(window != nullptr);
    window->retain();
    mWindows.push_back(window);
    mParents.push_back(parent);
    mPositions.push_back(position);
    mScreenDisablers.push_back(nullptr);

    if (mCurrentWindowIndex == -1) {
        mCurrentWindowIndex = 0;
        showWindow(0, Showing::First);
        return;
    }
    if (mTransitionInFlight)
        return;
    WindowBase* shown = mWindows[static_cast<size_t>(mCurrentWindowIndex)];
    if ((shown->getOption() & WindowBase::kOptionInterruptible) == 0)
        return;
    closeShownWindow([this] { interruptStep(); });
}

void WindowQueue::closeShownWindow(const std::function<void()>& step) {
    mTransitionInFlight = true;
    const unsigned generation = mGeneration;
    mWindows[static_cast<size_t>(mCurrentWindowIndex)]->close(
        [this, generation, step](WindowBase*) {
            if (generation == mGeneration)
                step();
        });
}

void WindowQueue::showWindow(int index, Showing showing) {
    const size_t i = static_cast<size_t>(index);
    WindowBase* window = mWindows[i];
    // An interrupted window is still a hidden child: without clean-up it keeps its listeners,
    // timers and animation players for the showing again.
    if (window->getParent() != nullptr)
        window->removeFromParentAndCleanup(false);
    window->setPosition(mPositions[i]);
    mParents[i]->addChild(window);
    window->open();

    if (!window->getDisablerFlag())
        return;
    // A window shown again after an interruption still has its disabler from before.
    if (mScreenDisablers[i] != nullptr)
        mScreenDisablers[i]->removeFromParent();
    vlt::ColorButton* disabler =
        vlt::ColorButton::create(GameManager::getInstance().getSize(), engine::Color3B::BLACK, 0);
    disabler->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    disabler->setPosition(engine::Vec2::ZERO);
    disabler->setGlobalZOrder(window->getDisablerGlobalZOrder());
    mScreenDisablers[i] = disabler;
    if (window->getGlayOutFlag()) {
        if (showing == Showing::Again) {
            disabler->setOpacity(kGlayOutOpacity);
        } else {
            disabler->runAction(engine::FadeTo::create(0.1f, kGlayOutOpacity));
        }
    }
    mParents[i]->addChild(disabler);
}

void WindowQueue::interruptStep() {
    mTransitionInFlight = false;
    mCurrentWindowIndex = getWindowCount() - 1;
    showWindow(mCurrentWindowIndex, Showing::First);
}

void WindowQueue::closeCurrentWindow(const Next& next) {
    if (mCurrentWindowIndex < 0 || mTransitionInFlight)
        return;
    closeShownWindow([this, next] { closeStep(next); });
}

void WindowQueue::closeStep(const Next& next) {
    const size_t i = static_cast<size_t>(mCurrentWindowIndex);
    WindowBase* window = mWindows[i];
    engine::Node* disabler = mScreenDisablers[i];
    window->release();
    if (disabler != nullptr)
        disabler->removeFromParent();
    mWindows.erase(mWindows.begin() + static_cast<std::ptrdiff_t>(i));
    mParents.erase(mParents.begin() + static_cast<std::ptrdiff_t>(i));
    mPositions.erase(mPositions.begin() + static_cast<std::ptrdiff_t>(i));
    mScreenDisablers.erase(mScreenDisablers.begin() + static_cast<std::ptrdiff_t>(i));
    // The close animation's own callback is running, so the window lives until it returns.
    window->removeFromParent();
    GZOrderManager::getInstance().popBack();
    if (i >= mWindows.size())
        mCurrentWindowIndex = getWindowCount() - 1;

    // Windows that next adds wait behind the one about to be shown, which is not on screen yet.
    // When the queue is empty now, a window that next adds is shown by add itself; when next
    // resets the queue (a new scene starts), the new queue is left to itself.
    const bool showFollowing = mCurrentWindowIndex >= 0;
    const unsigned generation = mGeneration;
    if (next)
        next();
    if (generation != mGeneration)
        return;
    mTransitionInFlight = false;
    if (showFollowing)
        showWindow(mCurrentWindowIndex, Showing::Again);
}

void WindowQueue::closeAllWindows(const Next& next) {
    if (mCurrentWindowIndex < 0 || mTransitionInFlight)
        return;
    closeShownWindow([this, next] { closeAllStep(next); });
}

void WindowQueue::closeAllStep(const Next& next) {
    for (size_t i = 0; i < mWindows.size(); ++i) {
        if (mWindows[i]->getParent() != nullptr)
            mWindows[i]->removeFromParent();
        if (mScreenDisablers[i] != nullptr)
            mScreenDisablers[i]->removeFromParent();
        GZOrderManager::getInstance().popBack();
    }
    init();
    if (next)
        next();
}

bool WindowQueue::isCurrentWindowTouchable() const {
    if (mCurrentWindowIndex < 0)
        return false;
    return !mWindows[static_cast<size_t>(mCurrentWindowIndex)]->getAnimationFlag();
}

std::string WindowQueue::getCurrentWindowName() const {
    if (mCurrentWindowIndex < 0)
        return "";
    return mWindows[static_cast<size_t>(mCurrentWindowIndex)]->getName();
}
