/*
 * Offers three entries and acts on the one touched: two push another screen, the third asks before
 * it repairs the data. The list and its touch handling come from SystemMenuList; init supplies the
 * labels and onEntry receives the position of the touched one. A yes to the question sends the
 * login request through GameManager.
 */
#include "menu/social/MenuState_UserInfo.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "framework/LocalizeString.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"

namespace {

constexpr const char* kRepairMessage =
    "セーブデータの修復を行います。<br><br><color=255,10,10>表示が何かおかしいと感じられた場合、"
    "</color><br><color=255,10,10>データ修復をお試しいただくことで</color><br><color=255,0,0>"
    "改善する場合がございます。</color><br><br>※プレイデータ等は削除されません。<br>"
    "※通信環境のいい場所で行ってください。<br><br>データ修復を実行しますか?";

}  // namespace

MenuState_UserInfo* MenuState_UserInfo::create(MenuScene* scene) {
    auto* screen = new MenuState_UserInfo();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_UserInfo::init(MenuScene* scene) {
    // The order of these labels fixes the case numbers in onEntry, so an entry added or moved here
    // needs the same change in that switch.
    return initList(scene, "ユーザー情報", {"名前を変える", "ジェムの確認", "データ再読み込み"});
}

void MenuState_UserInfo::onEntry(int index) {
    switch (index) {
        case 0:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::ChangeUserName);
            break;
        case 1:
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Menu_GemConfirmation);
            break;
        case 2:
            showDataRepairQuestion();
            break;
        default:
            // Leaves before the sound below, so an index without an entry stays silent.
            return;
    }
    SoundManager::getInstance().playEffect("mn_m00");
}

void MenuState_UserInfo::showDataRepairQuestion() {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    // The answer handler captures the scene and not this, so it does not depend on the screen
    // object still being there when the player answers.
    MenuScene* scene = mMenuScene;
    // The answer's index counts the buttons in the order given here: 0 is yes and sends the login,
    // 1 is no and does nothing.
    MenuNotice::showTitled(scene, "データ修復", kRepairMessage, {texts->get("yes"), texts->get("no")},
                           [scene](int index) {
                               // The login carries the account's codes: nothing of it is shown.
                               if (index == 0)
                                   GameManager::getInstance().sendLoginAPI(scene, true, nullptr);
                           });
}
