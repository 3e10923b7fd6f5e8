/*
 * Shows the three entries of the friend menu and holds the helpers that other friend screens
 * share. A request that fails comes to error(), which looks its code up in FriendRules and either
 * shows a notice and ends the request, or leaves it open behind a retry question. Friend entries
 * are named by unique ID throughout; the position in the list is looked up just before it is used.
 * The shared helpers are static and work on the scene they are given, so they need no instance of
 * this menu.
 */
#include "menu/social/MenuState_Friend.h"

#include "app/GameManager.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"
#include "menu/social/FriendRules.h"
#include "ui/MenuBadge.h"
#include "ui/MyScrollView.h"

#include <string>
#include <vector>

namespace {

constexpr int kHelpPicture = 15;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Ends a request that a friend handler took: the indicator, the queue and the polling task.
void endRequest(MenuScene* scene, vlt::Task* task) {
    // An ended request needs all of these steps: the indicator goes, the queue moves on, and the
    // task stops polling.
    scene->removeIndicator();
    GameManager::getInstance().nextRequest();
    if (task != nullptr)
        task->removeFromParent();
}

}  // namespace

MenuState_Friend* MenuState_Friend::create(MenuScene* scene) {
    auto* screen = new MenuState_Friend();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Friend::init(MenuScene* scene) {
    const std::vector<std::string> labels = {text("menu/friend/friend_list"),
                                             text("menu/friend/friend_search"),
                                             text("menu/friend/friend_accept")};
    if (!MenuStateBase_TopMenu::init(scene, MainMenu::Friend, labels,
                                     [this](int entry) { onFriendMenuButton(entry); }))
        return false;

    // The badge is optional: without a scroll view or the requests button the menu opens without
    // it.
    if (MyScrollView* view = scrollView()) {
        if (engine::Node* button = view->getContainer()->getChildByTag(kRequestsEntry)) {
            MenuBadge* badge = MenuBadge::create(UserData::getInstance().getPendingCount(), false);
            const engine::Size size = button->getContentSize();
            // Near the right edge at half height: on a 500 x 100 button this is (450, 50).
            badge->setPosition(size.width * 0.9f, size.height * 0.5f);
            button->addChild(badge);
        }
    }
    scene->createAndAddMenuTutorialWindow("tutorial_friend", kHelpPicture);
    return true;
}

void MenuState_Friend::goBack() {
    mMenuScene->changeState(MenuStateHistory::Reset, MenuState::Home);
}

void MenuState_Friend::onFriendMenuButton(int entry) {
    // The entry is the index into the labels given in init, so both must keep the same order.
    switch (entry) {
        case 0:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Friend_List);
            break;
        case 1:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Friend_Search);
            break;
        case kRequestsEntry:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Friend_AcceptList);
            break;
        default:
            break;
    }
}

void MenuState_Friend::error(int code, MenuScene* scene, vlt::Task* task, int friendUniqueID) {
    const std::optional<FriendRules::Notice> notice = FriendRules::noticeOf(code);
    // The request is not ended here: indicator and task stay until the callback of the question
    // runs.
    if (!notice) {
        scene->createAndAddRetryYesNoWindow([scene, task] {
            scene->changeState(MenuStateHistory::Back, MenuState::None);
            endRequest(scene, task);
        });
        return;
    }
    const std::string title = notice->titleKey.empty() ? "" : text(notice->titleKey);
    MenuNotice::showTitled(scene, title, text(notice->textKey), {text("ok")}, [scene](int) {
        scene->changeState(MenuStateHistory::Back, MenuState::None);
    });
    // Only the entry the request named: after a search or a send the selected index may name
    // an unrelated friend.
    if (notice->dropsEntry && friendUniqueID != kNoEntry)
        dropFriend(friendUniqueID);
    // Runs while the notice is still open; only going back waits for its button.
    endRequest(scene, task);
}

int MenuState_Friend::friendPosition(int uniqueID) {
    const std::map<int32_t, int32_t> positions =
        UserData::getInstance().getUniqueIDMap(CharaOwnerType::Friend);
    auto found = positions.find(uniqueID);
    // Positions start at 0, so -1 cannot be mistaken for an entry.
    return found == positions.end() ? -1 : found->second;
}

void MenuState_Friend::dropFriend(int uniqueID) {
    const int position = friendPosition(uniqueID);
    // An entry already gone is no error, and the list is not saved again.
    if (position < 0)
        return;
    UserData& user = UserData::getInstance();
    user.removeChara(position, CharaOwnerType::Friend);
    user.saveFriendCharaList();
}
