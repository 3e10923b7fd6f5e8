/*
 * Leads through two windows: a consent text with issue and cancel buttons and, once the server has
 * accepted the request, a notice that the code was sent. requestTakeover sends the call; its
 * answer handler puts up the notice and takes down the consent, or on a failure offers a retry and
 * leaves the consent in place. The handler and the notice work from the scene pointer alone, so
 * neither needs the screen object that began the request. Both windows live in the scene's
 * contents node.
 */
#include "menu/social/MenuState_Menu_Transfer.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/Label.h"
#include "framework/GroupSprite.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/social/SocialLayout.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
// Above addPanel's default of 0, so that the windows lie over contents added at that level.
constexpr int kWindowZ = 10;

constexpr const char* kConsentLead =
    "引き継ぎコードを発行いたします。<br>下記事項をご一読・同意の上、<br>"
    "「発行する」をタップしてください。<br><br>";
// Tells the player that a code is valid for one week from its issue. This is display text: the
// period is neither checked nor sent here, so the wording has to agree with the server's rule.
constexpr const char* kConsentNotes =
    "このゲームデータを移行するための<br>大切な情報となりますので、<br>"
    "第三者へ教えたり公開などはしないでください。<br>そういった場合、このデータでゲームが<br>"
    "プレイできなくなる恐れがあります。<br>引き継ぎコードの有効期限は発行時から<br>"
    "1週間となります。期限内に手続きをしてください。<br>期限を過ぎてしまった場合は<br>"
    "もう一度引き継ぎコードを発行してください。<br>";
constexpr const char* kIssuedLead =
    "コードの発行が完了しました。<br>ホーム画面の受け取りBOX内に送信しております。<br><br>";
constexpr const char* kIssuedNotes =
    "内容をしっかりとご確認いただき、タイトル画面より<br>引き継ぎの手続きを行なってください。<br>"
    "なお、引き継ぎには現在のユーザーIDと<br>引き継ぎコードの入力が必須となります。<br>"
    "現在のユーザーIDと引き継ぎコードを<br>お忘れにならないよう、メモや<br>"
    "スクリーンショットなどでお控えいただき、<br>"
    "厳重に保管をしていただきます様お願い致します。<br>";

void addSpace(vlt::GroupSprite* column, float size) {
    column->addSprite(vlt::SpaceSprite::create(size), engine::Vec2::ZERO);
}

// The heading, the lead and the notes of a window.
vlt::GroupSprite* textColumn(const std::string& heading, const std::string& lead,
                             const std::string& notes) {
    // Both windows start from this column, so a change of size or spacing here shows in each. The
    // caller appends its buttons to the returned column before addWindow frames it.
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->addSprite(engine::Label::createWithTTF(heading, kFont, 32), engine::Vec2::ZERO);
    addSpace(column, 24);
    addSpace(column, 24);
    column->addSprite(
        vlt::MultiLineLabel::create(lead, kFont, 22, 32, engine::TextHAlignment::CENTER),
        engine::Vec2::ZERO);
    column->addSprite(
        vlt::MultiLineLabel::create(notes, kFont, 18, 28, engine::TextHAlignment::CENTER),
        engine::Vec2::ZERO);
    return column;
}

// Windows are found by name and not through a kept pointer, which lets the static showIssued and
// the answer handler close them with nothing but the scene.
void removeWindow(MenuScene* scene, const std::string& name) {
    scene->getContentsSprite()->removeChildByName(name);
}

}  // namespace

MenuState_Menu_Transfer* MenuState_Menu_Transfer::create(MenuScene* scene) {
    auto* screen = new MenuState_Menu_Transfer();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Menu_Transfer::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    // The title bar may be null; then only the opacity setting is skipped and the consent window
    // is still built.
    if (engine::Node* title = SocialLayout::beginSubScreen(scene, "引き継ぎコード発行"))
        title->setCascadeOpacityEnabled(true);

    vlt::GroupSprite* column = textColumn("引き継ぎコード発行", kConsentLead, kConsentNotes);
    addSpace(column, 24);
    addSpace(column, 24);
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setCascadeOpacityEnabled(true);
    // The consent's buttons call members through this, unlike the button of the issued notice,
    // which carries only the scene.
    row->addSprite(MenuStandardButton::create("発行する", [this] { requestTakeover(); }),
                   engine::Vec2::ZERO);
    addSpace(row, 24);
    row->addSprite(MenuStandardButton::create("キャンセル", [this] { onCancelClicked(); }),
                   engine::Vec2::ZERO);
    column->addSprite(row, engine::Vec2::ZERO);
    addWindow(scene, column, kConsentName);
    return true;
}

void MenuState_Menu_Transfer::addWindow(MenuScene* scene, vlt::GroupSprite* column,
                                        const std::string& name) {
    MenuStandardWindow* window = MenuStandardWindow::create(column, "mui000101_17.png");
    if (window == nullptr)
        return;
    // The name has to be set, because removeWindow looks the window up by it.
    window->setName(name);
    SocialLayout::addPanel(scene, window, kWindowZ);
}

void MenuState_Menu_Transfer::onCancelClicked() {
    mMenuScene->changeState(MenuStateHistory::Back, MenuState::None);
    removeWindow(mMenuScene, kConsentName);
}

void MenuState_Menu_Transfer::requestTakeover() {
    // Copied out of the member so that the answer handler captures the scene pointer by value and
    // holds no reference to this screen.
    MenuScene* scene = mMenuScene;
    GameManager::getInstance().apiHelper(
        scene, "takeover", json11::Json::object{},
        [scene](vlt::Task* task, const json11::Json& answer) {
            // A result code other than 0 is a failure. The end of the request is then put off: the
            // indicator, the next request and the task wait for the retry window's callback, which
            // takes the same three steps as the success path below.
            if (answer["result_code"].int_value() != 0) {
                // The consent stays for another try.
                scene->createAndAddRetryYesNoWindow([scene, task] {
                    scene->removeIndicator();
                    GameManager::getInstance().nextRequest();
                    task->removeFromParent();
                });
                return;
            }
            // The notice goes up before the consent is removed, so for a moment both are in the
            // contents node. This works because their names differ: a removal by kConsentName
            // cannot hit the notice.
            showIssued(scene);
            removeWindow(scene, kConsentName);
            SoundManager::getInstance().playEffect("mn_m05");
            GameManager::getInstance().updateData(answer);
            scene->removeIndicator();
            GameManager::getInstance().nextRequest();
            // Comes last, since taking the task off its parent may free it; nothing of the task is
            // used afterwards.
            task->removeFromParent();
        });
}

void MenuState_Menu_Transfer::showIssued(MenuScene* scene) {
    vlt::GroupSprite* column = textColumn("引き継ぎコードの発行", kIssuedLead, kIssuedNotes);
    // The places of the code's lines stay empty: the code is never shown.
    for (float size : {28, 28, 25, 25, 25, 25})
        column->addSprite(engine::Label::createWithTTF("", kFont, size), engine::Vec2::ZERO);
    addSpace(column, 24);
    addSpace(column, 24);
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->addSprite(MenuStandardButton::create("確認",
                                              [scene] {
                                                  removeWindow(scene, kIssuedName);
                                                  scene->changeState(MenuStateHistory::Back,
                                                                     MenuState::None);
                                              }),
                   engine::Vec2::ZERO);
    column->addSprite(row, engine::Vec2::ZERO);
    addWindow(scene, column, kIssuedName);
}
