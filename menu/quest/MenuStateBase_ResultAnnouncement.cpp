/*
 * Plays the entry of a result screen and accepts taps once it is over. init must have built the
 * panel before beforeFunc, which animates the title and starts both slides. The end of the second
 * slide sets mState to 1, and from then on onTouchEnded changes to the state the subclass names.
 */
#include "menu/quest/MenuStateBase_ResultAnnouncement.h"

#include "app/SoundManager.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "framework/MultiLineLabel.h"
#include "menu/MenuScene.h"
#include "menu/quest/ResultPanel.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kTextSize = 20;
constexpr float kLineHeight = 40;
constexpr float kTitlePopSeconds = 1.0f / 6;
constexpr float kTitleSettleSeconds = 0.5f;
constexpr float kFirstPartDelay = 5.0f / 6;
constexpr float kSecondPartDelay = 7.0f / 6;

}  // namespace

bool MenuStateBase_ResultAnnouncement::init(MenuScene* scene, const std::string& titleFrame) {
    if (!MenuStateBase::init(scene))
        return false;
    mState = 0;
    mFrame = ResultPanel::create(scene);
    if (mFrame == nullptr)
        return false;
    ResultPanel::addTitle(mFrame, titleFrame, kTitleTag);
    return true;
}

vlt::MultiLineLabel* MenuStateBase_ResultAnnouncement::createText(const std::string& text) {
    return vlt::MultiLineLabel::create(text, kFont, kTextSize, kLineHeight,
                                       engine::TextHAlignment::CENTER);
}

void MenuStateBase_ResultAnnouncement::beforeFunc() {
    SoundManager::getInstance().playEffect(entrySound());
    if (engine::Node* title = mFrame->getChildByTag(kTitleTag)) {
        // Grows to 1.25 in 1/6 s and settles in 1/2 s, so the title is at rest after 4/6 s, before
        // the first part's delay of 5/6 is over.
        title->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kTitlePopSeconds, 1.25f),
            engine::EaseSineOut::create(engine::ScaleTo::create(kTitleSettleSeconds, 1.0f)),
            nullptr));
    }
    std::weak_ptr<bool> alive = mAlive;
    ResultPanel::slideIn(firstPart(), kFirstPartDelay, false, true);
    // Only this slide carries a callback, as the part with the longer delay. The callback checks
    // alive before it touches this, since the slide may outlast the screen.
    ResultPanel::slideIn(secondPart(), kSecondPartDelay, false, true, [this, alive] {
        if (!alive.expired())
            mState = 1;
    });
}

bool MenuStateBase_ResultAnnouncement::onTouchBegan(engine::Touch*) {
    return true;
}

void MenuStateBase_ResultAnnouncement::onTouchEnded(engine::Touch*) {
    if (mState == 0)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->changeState(MenuStateHistory::Reset, nextState());
}

void MenuStateBase_ResultAnnouncement::goBack() {}
