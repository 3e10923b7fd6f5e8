/*
 * Puts a yes and a no button on the helper page; no goes home, yes sends the friend request and
 * leaves the rest to the reply callback. A result code with a known answer shows its message,
 * updates the data if the answer applies and ends the request at once. A code without one opens
 * the retry window, and the request then ends in that window's callback.
 */
#include "menu/quest/MenuState_Result_Guest.h"

#include "app/GameManager.h"
#include "data/FriendData.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/SpaceSprite.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/quest/ResultRules.h"
#include "ui/MenuStandardButton.h"

namespace {

constexpr float kButtonGap = 80;

// Shared end of both reply branches. Removing the task from its parent can release it, so this
// comes last and nothing may use the task afterwards.
void finishRequest(MenuScene* scene, vlt::Task* task) {
    scene->removeIndicator();
    GameManager::getInstance().nextRequest();
    task->removeFromParent();
}

}  // namespace

MenuState_Result_Guest* MenuState_Result_Guest::create(MenuScene* scene) {
    auto* screen = new MenuState_Result_Guest();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Result_Guest::init(MenuScene* scene) {
    if (!MenuStateBase_ResultHelper::init(scene, "battle/result/guest_info/title",
                                          "battle/result/guest_info/message"))
        return false;
    // The details page works from these two scene values, so they are set before a long press can
    // open it. Without a helper the scene keeps its earlier selection.
    if (const CharaData* guest = helper()) {
        scene->setSelectedCharaID(guest->getCharaID());
        scene->setSelectedCharaLv(guest->getLv());
    }
    return true;
}

engine::Node* MenuState_Result_Guest::createButtons() {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setCascadeOpacityEnabled(true);
    row->addSprite(MenuStandardButton::create(texts->get("yes"), [this] { sendFriendRequest(); }),
                   engine::Vec2::ZERO);
    row->addSprite(vlt::SpaceSprite::create(kButtonGap), engine::Vec2::ZERO);
    row->addSprite(MenuStandardButton::create(texts->get("no"), [this] { goHome(); }),
                   engine::Vec2::ZERO);
    return row;
}

void MenuState_Result_Guest::openDetails() {
    mMenuScene->changeState(MenuStateHistory::Push,
                            MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel);
}

void MenuState_Result_Guest::sendFriendRequest() {
    // The cast gives null for a missing helper as well as for a record of another type; the user
    // ID is 0 in both cases.
    const auto* guest = dynamic_cast<const FriendData*>(helper());
    const int32_t userID = guest != nullptr ? guest->getUserID() : 0;
    // The callbacks capture the scene and not this, so the reply can be handled without the
    // screen.
    MenuScene* scene = mMenuScene;
    GameManager::getInstance().apiHelper(
        scene, "send_friend_request", json11::Json::object{{"user_id", userID}},
        [scene](vlt::Task* task, const json11::Json& response) {
            const std::optional<ResultRules::FriendRequestAnswer> answer =
                ResultRules::friendRequestAnswer(response["result_code"].int_value());
            // The indicator and the task stay in place while the retry window is open, which is
            // why this branch returns without finishRequest.
            if (!answer) {
                scene->createAndAddRetryYesNoWindow([scene, task] {
                    scene->changeState(MenuStateHistory::Reset, MenuState::Home);
                    finishRequest(scene, task);
                });
                return;
            }
            vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
            scene->createAndAddMessageWindow(
                "", texts->get(answer->messageKey), {texts->get("ok")},
                [scene](int) { scene->changeState(MenuStateHistory::Reset, MenuState::Home); });
            if (answer->applies)
                GameManager::getInstance().updateData(response);
            finishRequest(scene, task);
        });
}
