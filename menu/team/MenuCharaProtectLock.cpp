/*
 * Shows a character's lock flag as a picture, flips it on a touch and sends it to the server by
 * one of two routes. addSendingToggle flips the record and calls sendToggle at once, whose task on
 * the scene waits for the answer; other pages use addTo with their own hit handler and send
 * through sendOnLeaving. Both routes build their body with bodyOf, which reads the flag from the
 * player's record, so a flip has to come before the send. Characters are passed on by box position
 * and looked up again when needed.
 */
#include "menu/team/MenuCharaProtectLock.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaDetailsPage.h"
#include "menu/team/MenuTeamChangeSender.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/TransparentButton.h"
#include "ui/WindowQueue.h"

#include <string>

namespace MenuCharaProtectLock {

namespace {

constexpr float kPictureGap = 20;
constexpr float kPopScale = 1.2f;
constexpr float kPopSeconds = 1.0f / 15;
constexpr float kSettleSeconds = 1.0f / 30;

// Reads the flag at the moment of the call, so the body holds whatever the last flip left. The
// position must name an existing box character, as the pointer is used unchecked.
json11::Json bodyOf(int32_t position) {
    const CharaData* chara = UserData::getInstance().getChara(position, CharaOwnerType::Player);
    return requestBody(chara->getUniqueID(), chara->getLockFlag());
}

std::string text(const char* key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// The error of a covered page: the window over the cover, which goes once the window closed.
void showErrorOverCover(MenuScene* scene) {
    // The window takes this level; if it can't be made, popBack below returns it.
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = AlertWindow::create(
        "", text("error_arrart"), {text("ok")}, level, [scene](WindowBase*, int) {
            // The cover is removed in the close callback, not on the button press, so it stays
            // until the window has closed.
            WindowQueue::getInstance().closeCurrentWindow(
                [scene] { scene->removeChildByTag(kCoverTag); });
        });
    if (window == nullptr) {
        engine::log("the protect error window could not be made");
        GZOrderManager::getInstance().popBack();
        // With no window there is no button to remove the cover, so it must go here or the page
        // would stay covered.
        scene->removeChildByTag(kCoverTag);
        return;
    }
    WindowQueue::getInstance().add(window, scene, screenCentre());
}

}  // namespace

json11::Json requestBody(int32_t uniqueID, bool locked) {
    return json11::Json::object{{"chara_info", json11::Json::array{json11::Json::object{
                                                   {"id", uniqueID}, {"protect", locked}}}}};
}

// The square reaches 44 to each side of the corner: a picture box starting at (320, 60) gives x
// 276 to 364 and y 16 to 104.
engine::Rect hitSquare(const engine::Rect& pictureBox) {
    return engine::Rect(pictureBox.getMinX() - kHitSide / 2, pictureBox.getMinY() - kHitSide / 2,
                        kHitSide, kHitSide);
}

const char* frameFor(bool locked) {
    return locked ? kLockedFrame : kUnlockedFrame;
}

engine::Sprite* addTo(engine::Node* titleBar, bool locked,
                      const std::function<void(engine::Sprite* picture)>& onHit) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameFor(locked));
    if (picture == nullptr)
        return nullptr;
    const engine::Size bar = titleBar->getContentSize();
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    picture->setPosition(bar.width + kPictureGap, bar.height / 2);
    titleBar->addChild(picture);
    // The square is worked out at each touch from the current bounding box, so it follows the
    // picture if it is moved or scaled. onHit is copied into the listener because the caller's
    // function object may be gone by then.
    MenuCharaDetailsPage::listenForTouches(picture, [picture, onHit](const engine::Vec2& point) {
        if (hitSquare(picture->getBoundingBox()).containsPoint(point))
            onHit(picture);
    });
    return picture;
}

// The record changes at once, but the picture keeps its old frame until both scalings are done,
// 1/15 + 1/30 = 0.1 seconds later. Code that needs the state must therefore ask the record, not
// the picture.
bool flip(engine::Sprite* picture, CharaData& chara) {
    const bool locked = !chara.getLockFlag();
    chara.setLockFlag(locked);
    const std::string frame = frameFor(locked);
    picture->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::ScaleTo::create(kPopSeconds, kPopScale)),
        engine::ScaleTo::create(kSettleSeconds, 1.0f),
        engine::CallFunc::create([picture, frame] { picture->setSpriteFrame(frame); }), nullptr));
    return locked;
}

void addSendingToggle(MenuScene* scene, engine::Node* titleBar, int32_t position, Cover cover) {
    const CharaData* chara = UserData::getInstance().getChara(position, CharaOwnerType::Player);
    addTo(titleBar, chara->getLockFlag(), [scene, position, cover](engine::Sprite* picture) {
        SoundManager::getInstance().playEffect("mn_m00");
        // Flip first, then send: sendToggle reads the flag back from this same record, so the
        // other order would send the old value.
        flip(picture, *UserData::getInstance().getChara(position, CharaOwnerType::Player));
        sendToggle(scene, position, cover);
    });
}

void sendToggle(MenuScene* scene, int32_t position, Cover cover) {
    if (cover == Cover::WholeScreen) {
        // The cover goes up before the request leaves, so no second toggle can start from the page
        // while this one is out.
        vlt::TransparentButton* blocker =
            vlt::TransparentButton::create(GameManager::getInstance().getSize());
        blocker->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        blocker->setPosition(engine::Vec2::ZERO);
        scene->addChild(blocker, kCoverLocalZ, kCoverTag);
    }
    GameManager::getInstance().sendRequest(kApiName, bodyOf(position));
    // The task hangs on the scene and captures no page or picture, so it can outlive both. Until
    // the answer to this API is there, each run returns early and the next one asks again.
    scene->addChild(vlt::Task::create([scene, cover](vlt::Task* task, float) {
        GameManager& manager = GameManager::getInstance();
        if (!manager.isResponseData(kApiName))
            return;
        const json11::Json answer = manager.getAPIClient().GetResponseData();
        const int code = answer["result_code"].int_value();
        if (!scene->checkResultCode(code))
            return;
        if (code == 0) {
            manager.updateData(answer);
            if (cover == Cover::WholeScreen)
                scene->removeChildByTag(kCoverTag);
        } else if (cover == Cover::WholeScreen) {
            showErrorOverCover(scene);
        } else {
            scene->createAndAddMessageWindow("", text("error_arrart"), {text("ok")}, nullptr);
        }
        // Reached after code 0 and after an error shown here alike, so a refused toggle also moves
        // the request queue on and ends its task.
        manager.nextRequest();
        task->removeFromParent();
    }));
}

void sendOnLeaving(MenuScene* scene, MenuStateBase* screen, int32_t position,
                   const MenuStateBase::Continuation& continuation) {
    // The body is built once, on leaving, so any number of toggles on the page results in a single
    // flag being sent.
    MenuTeamChangeSender::sendUntilAccepted(scene, screen, kApiName, bodyOf(position), nullptr,
                                            continuation);
}

}  // namespace MenuCharaProtectLock
