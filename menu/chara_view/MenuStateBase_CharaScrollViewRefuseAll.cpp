// The friend requests' button that refuses every pending request at once.
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/FriendData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "json/Json.h"
#include "menu/MenuScene.h"
#include "ui/MyButton2.h"

namespace {

constexpr float kButtonGap = 16;

// Stops at the first friend record not yet accepted. A record that is not a FriendData makes the
// cast null and is passed over.
bool hasPendingRequest() {
    UserData& user = UserData::getInstance();
    for (int i = 0; i < user.getCharaCount(CharaOwnerType::Friend); ++i) {
        const auto* record = dynamic_cast<FriendData*>(user.getChara(i, CharaOwnerType::Friend));
        if (record != nullptr && !record->getAccepted())
            return true;
    }
    return false;
}

}  // namespace

void MenuStateBase_CharaScrollView::addRefuseAllButton() {
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui000101_03.png", engine::ui::Widget::TextureResType::PLIST);
    button->setScale9Enabled(true);
    button->setCapInsets(engine::Rect(16, 16, 8, 8));
    button->setCascadeOpacityEnabled(true);
    button->setContentSize(engine::Size(136, 64));
    button->setZoomScale(0);
    engine::Label* label = engine::Label::createWithTTF("一括拒否", "scmarugo.ttf", 25);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setColor(engine::Color3B::BLACK);
    // Half of the content size set above, (68, 32) for 136 × 64, so the size has to be set before
    // the label is placed.
    label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(label);
    const engine::Rect title = titleBarBox();
    button->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // Bottom-aligned with the title bar and 16 to its right: a bar starting at x 20 and 400 wide
    // puts the button at x 436.
    button->setPosition(title.getMinX() + title.size.width + kButtonGap, title.getMinY());
    // The listener holds its own share of the flag, so it can still read it after the screen has
    // gone and then leaves this untouched.
    std::shared_ptr<bool> alive = mAlive;
    button->addClickEventListener([this, alive](engine::Ref*) {
        if (*alive)
            onRefuseAll();
    });
    // Decided once, when the button is built; requests that arrive or vanish later do not change
    // it until the list is built again.
    const bool pending = hasPendingRequest();
    button->setEnabled(pending);
    button->setColor(pending ? engine::Color3B::WHITE : engine::Color3B(127, 127, 127));
    contents()->addChild(button);
}

void MenuStateBase_CharaScrollView::onRefuseAll() {
    MenuScene* scene = mMenuScene;
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    std::shared_ptr<bool> alive = mAlive;
    scene->createAndAddMessageWindow(
        "", texts->get("menu/friend/remove_all_friend_request"),
        {texts->get("yes"), texts->get("no")}, [this, alive, scene](int index) {
            // Index 0 is "yes", the first label. Going back uses only the scene, so it needs no
            // check of the flag, while sending calls a method of this screen and does.
            if (index != 0)
                scene->changeState(MenuStateHistory::Back, MenuState::None);
            else if (*alive)
                sendRefuseAll();
        });
}

void MenuStateBase_CharaScrollView::sendRefuseAll() {
    MenuScene* scene = mMenuScene;
    // The reply handler captures the scene and not this, so it does not depend on the screen still
    // being there when the answer comes.
    GameManager::getInstance().apiHelper(
        scene, "remove_all_friend_request", json11::Json::object{},
        [scene](vlt::Task* task, const json11::Json& response) {
            GameManager& manager = GameManager::getInstance();
            // json11 reads a missing or non-numeric result_code as 0, so such a reply takes the
            // success path.
            if (response["result_code"].int_value() != 0) {
                // On failure the friend list stays as it was. The task is left in place here
                // because the window's handler still uses it; that handler ends the request and
                // removes the task last.
                scene->createAndAddRetryYesNoWindow([scene, task] {
                    scene->changeState(MenuStateHistory::Back, MenuState::None);
                    scene->removeIndicator();
                    GameManager::getInstance().nextRequest();
                    task->removeFromParent();
                });
                return;
            }
            // Done before the loop below, which therefore walks the friend list as the reply
            // leaves it.
            manager.updateData(response);

            vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
            scene->createAndAddMessageWindow(
                "", texts->get("menu/friend/removed_all_friend_request"), {texts->get("ok")},
                [scene](int) { scene->changeState(MenuStateHistory::Back, MenuState::None); });

            UserData& user = UserData::getInstance();
            // The count is read again on each pass since removals shrink the list. For accepted,
            // pending, pending, accepted, place 1 is removed twice, then i moves on and two
            // records remain.
            for (int i = 0; i < user.getCharaCount(CharaOwnerType::Friend);) {
                const auto* record =
                    dynamic_cast<FriendData*>(user.getChara(i, CharaOwnerType::Friend));
                if (record != nullptr && !record->getAccepted()) {
                    // The next record moves into this place.
                    user.removeChara(i, CharaOwnerType::Friend);
                } else {
                    ++i;
                }
            }
            // Saved once after the loop, not per removal, and also when nothing was removed.
            user.saveFriendCharaList();

            scene->removeIndicator();
            manager.nextRequest();
            // Comes last because leaving its parent may free the task.
            task->removeFromParent();
        });
}
