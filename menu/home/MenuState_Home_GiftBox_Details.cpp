/*
 * Shows a single gift, found by the list position stored in the scene, and lets the player delete
 * it, receive it or switch its protection. The position is good only until the stored list
 * changes, so each action notes the gift's ID before it sends a request and uses that ID
 * afterwards. On success the server's answer is merged into the user data and the local gift is
 * changed or removed. Deleting and receiving then lead back to the list, while a protection change
 * rebuilds this screen. Every failed request goes through the same retry window.
 */
#include "menu/home/MenuState_Home_GiftBox_Details.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/GiftData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "menu/MenuScene.h"
#include "menu/home/HomeRules.h"
#include "menu/home/HomeScreenParts.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"

using home_parts::text;

namespace {

constexpr const char* kKeyPrefix = "menu/home/receiving_box/";

// Adds the gift box prefix, so "delete" looks up "menu/home/receiving_box/delete".
std::string boxText(const std::string& key) {
    return text(kKeyPrefix + key);
}

void goBackToList(MenuScene* scene) {
    scene->changeState(MenuStateHistory::Back, MenuState::None);
}

// The retry window of this screen's requests: no goes back to the list.
void offerRetry(MenuScene* scene, vlt::Task* task) {
    home_parts::offerRetry(scene, task, [scene] { goBackToList(scene); });
}

bool succeeded(const json11::Json& response) {
    // json11 returns 0 for a value that is absent or not a number, so only an explicit non-zero
    // code counts as a failure.
    return response["result_code"].int_value() == 0;
}

}  // namespace

MenuState_Home_GiftBox_Details* MenuState_Home_GiftBox_Details::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_GiftBox_Details();
    return engine::finishCreate(screen, screen->init(scene));
}

// Looks the gift up afresh on each call and does not keep a pointer, since an answer can change
// the list. With 3 gifts, positions 0 to 2 give a gift; a negative one or 3 gives null, which
// every caller must handle.
GiftData* MenuState_Home_GiftBox_Details::selectedGift() const {
    const int position = mMenuScene->getSelectedItemIndex();
    const UserData& user = UserData::getInstance();
    return position >= 0 && position < user.getGiftCount() ? user.getGift(position) : nullptr;
}

bool MenuState_Home_GiftBox_Details::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    // Clears what the previous screen left in the shared contents node; a protection change
    // reopens this very screen over its own old window.
    contents->removeAllChildren();
    engine::Node* titleBar = scene->createAndAddTitleWindow(text("menu/home/receiving_box"));
    GiftData* gift = selectedGift();
    if (gift == nullptr) {
        engine::log("gift details: no gift at position %d", scene->getSelectedItemIndex());
        // The screen still counts as created and shows only its title bar; no action button exists
        // without a gift.
        return true;
    }
    // Taken before the gift is marked as read below, so the note and the buttons follow the state
    // the gift had when it was opened.
    const home_rules::GiftDetailsLayout layout =
        home_rules::giftDetailsLayout(gift->getType(), gift->getIsRead(), gift->getIsProtect());

    auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->addSprite(home_parts::createLabel(gift->getTitle(), 30), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    // Without the frame picture the message and its note are left out, but the title and the
    // buttons remain.
    if (engine::ui::Scale9Sprite* frame = home_parts::createTextFrame()) {
        const engine::Size size = frame->getContentSize();
        vlt::MultiLineLabel* message = vlt::MultiLineLabel::create(
            gift->getMessage(), home_parts::kFont, 20, 30, engine::TextHAlignment::LEFT);
        message->setColor(engine::Color3B::BLACK);
        message->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        message->setPosition(32, size.height - 25);
        frame->addChild(message);
        if (layout.receivedNote) {
            engine::Label* note = home_parts::createLabel(boxText("received_already"), 16);
            note->setColor(engine::Color3B::BLACK);
            note->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
            note->setPosition(size.width - 32, size.height - 280);
            frame->addChild(note);
        }
        column->addSprite(frame, engine::Vec2::ZERO);
    }
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);

    auto* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setCascadeOpacityEnabled(true);
    MenuStandardButton* remove =
        MenuStandardButton::create(boxText("delete"), [this] { confirmDelete(); });
    // The button keeps its place in the row and is only disabled, so the others do not shift.
    if (!layout.deleteEnabled)
        remove->setEnabled(false);
    row->addSprite(remove, engine::Vec2::ZERO);
    row->addSprite(vlt::SpaceSprite::create(20), engine::Vec2::ZERO);
    // Opening a message reads it, in memory only: neither stored nor sent.
    if (layout.marksReadOnOpen)
        gift->setIsRead(true);
    // The receive button stands between delete and protect and brings its own gap, so without it
    // the row simply closes up.
    if (layout.receiveButton) {
        row->addSprite(MenuStandardButton::create("受け取る", [this] { receive(); }),
                       engine::Vec2::ZERO);
        row->addSprite(vlt::SpaceSprite::create(20), engine::Vec2::ZERO);
    }
    // The label names the change on offer, the opposite of the current state; changeProtect works
    // out the value to send from the gift itself.
    row->addSprite(
        MenuStandardButton::create(boxText(layout.offersUnprotect ? "unprotect" : "protect"),
                                   [this] { changeProtect(); }),
        engine::Vec2::ZERO);
    column->addSprite(row, engine::Vec2::ZERO);

    MenuStandardWindow* window = MenuStandardWindow::create(column);
    if (window == nullptr) {
        engine::log("gift details: no window frame");
        return true;
    }
    // The lower edge of the title bar, or 0 if there is no bar.
    const float barBottom = titleBar != nullptr ? titleBar->getBoundingBox().getMinY() : 0;
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Centres the window between the title bar and the lower end of the contents, with y running
    // downwards from 0. With a height of 1000 and the bar ending at -80, it lands at -(1000 + 80)
    // / 2 = -540, halfway between -80 and -1000.
    window->setPosition(360, -(contents->getContentSize().height - barBottom) / 2);
    contents->addChild(window);
    return true;
}

void MenuState_Home_GiftBox_Details::confirmDelete() {
    const GiftData* gift = selectedGift();
    if (gift == nullptr)
        return;
    MenuScene* scene = mMenuScene;
    // The window's callback gets the ID and not the gift pointer, because the list may change
    // while the question is open.
    const int32_t giftID = gift->getID();
    scene->createAndAddMessageWindow(boxText("delete_massage"),
                            boxText("delete_massage_confirmation"), {text("yes"), text("no")},
                            [scene, giftID](int index) {
                                if (index == 0)
                                    sendDelete(scene, giftID);
                            });
}

void MenuState_Home_GiftBox_Details::sendDelete(MenuScene* scene, int32_t giftID) {
    GameManager::getInstance().apiHelper(
        scene, "remove_gift", home_rules::removeGiftRequest({giftID}),
        [scene, giftID](vlt::Task* task, const json11::Json& response) {
            if (!succeeded(response)) {
                offerRetry(scene, task);
                return;
            }
            // Merging comes before the removal, so a gift that the answer still contains is
            // removed as well; the list is saved once both are done.
            GameManager::getInstance().updateData(response);
            UserData& user = UserData::getInstance();
            user.removeGift(giftID);
            user.saveGiftList();
            scene->createAndAddMessageWindow("メッセージの削除", "メッセージを削除しました",
                                    {text("ok")}, [scene](int) { goBackToList(scene); });
            // Reached only on success, after the confirming window has been set up. A failed task
            // goes to offerRetry instead.
            home_parts::finishRequest(scene, task);
        });
}

void MenuState_Home_GiftBox_Details::receive() {
    const GiftData* gift = selectedGift();
    if (gift == nullptr)
        return;
    // Only a character gift needs room in the character box. The short circuit keeps the check,
    // and any notice it gives, away from other kinds of gift.
    if (gift->getType() == home_rules::kGiftChara && home_parts::refuseWhenBoxIsFull(mMenuScene))
        return;
    MenuScene* scene = mMenuScene;
    const int32_t giftID = gift->getID();
    // The message tells what was sent for, whatever the answer changes.
    const std::string received = home_rules::receivedGiftText(gift->getType(), gift->getCount());
    GameManager::getInstance().apiHelper(
        scene, "receive_gift", home_rules::receiveGiftRequest(giftID),
        [scene, giftID, received](vlt::Task* task, const json11::Json& response) {
            if (!succeeded(response)) {
                offerRetry(scene, task);
                return;
            }
            GameManager::getInstance().updateData(response);
            SoundManager::getInstance().playEffect("mn_m05");
            // Searched again by ID because the merged answer may have moved the gift or dropped
            // it; a negative position means there is nothing to mark as read.
            const int position = home_rules::findGiftPosition(giftID);
            if (position >= 0)
                UserData::getInstance().getGift(position)->setIsRead(true);
            scene->createAndAddMessageWindow("確認", received, {text("ok")},
                                    [scene](int) { goBackToList(scene); });
            home_parts::finishRequest(scene, task);
        });
}

void MenuState_Home_GiftBox_Details::changeProtect() {
    const GiftData* gift = selectedGift();
    if (gift == nullptr)
        return;
    MenuScene* scene = mMenuScene;
    const int32_t giftID = gift->getID();
    // The wanted value is fixed here, before the request, so the request, the texts and the stored
    // flag all agree.
    const bool protect = !gift->getIsProtect();
    GameManager::getInstance().apiHelper(
        scene, "send_protect_gift", home_rules::protectGiftRequest(giftID, protect),
        [scene, giftID, protect](vlt::Task* task, const json11::Json& response) {
            if (!succeeded(response)) {
                offerRetry(scene, task);
                return;
            }
            const std::string title = boxText(protect ? "protect_message" : "unprotect_message");
            const std::string message =
                boxText(protect ? "protected_message" : "unprotected_message");
            // This callback runs only when the player taps ok, so its search sees the list after
            // the merge below, although it is written above it.
            scene->createAndAddMessageWindow(title, message, {text("ok")}, [scene, giftID](int) {
                // The rebuilt screen shows the same gift, wherever the answer moved it.
                const int position = home_rules::findGiftPosition(giftID);
                if (position < 0) {
                    // The gift is no longer in the list, so there is nothing to rebuild the screen
                    // for.
                    goBackToList(scene);
                    return;
                }
                // The rebuilt screen finds its gift by this position, so it must be set before the
                // state change. Replace keeps the list as the screen that Back returns to, where
                // Push would stack a second details screen.
                scene->setSelectedItemIndex(position);
                scene->changeState(MenuStateHistory::Replace, MenuState::Home_GiftBox_Details);
            });
            GameManager::getInstance().updateData(response);
            // The value sent, not a flip: the answer may already carry the new flag.
            const int position = home_rules::findGiftPosition(giftID);
            if (position >= 0)
                UserData::getInstance().getGift(position)->setIsProtect(protect);
            home_parts::finishRequest(scene, task);
        });
}
