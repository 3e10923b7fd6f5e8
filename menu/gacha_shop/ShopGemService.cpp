/*
 * Builds the common parts of the gem-paid services in the scene it is given and carries their
 * requests; it keeps no state of its own. addTitle has to run before addConfirmation, since it
 * empties the contents and the panel is placed from the title bar's lower edge. "Yes" in the panel
 * runs the caller's check, which goes on to refuse, offerGemShop or send. The answer handler of
 * send keeps the request's task until a success or a "no" settles it.
 */
#include "menu/gacha_shop/ShopGemService.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

void goBack(MenuScene* scene) {
    scene->changeState(MenuStateHistory::Back, MenuState::None);
}

}  // namespace

void ShopGemService::addTitle(MenuScene* scene, const std::string& titleKey) {
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* contents = scene->getContentsSprite();
    // Clears what the previous screen left before the title bar goes into the same node.
    contents->removeAllChildren();
    if (scene->createAndAddTitleWindow(text(titleKey)) == nullptr)
        contents->addChild(engine::Node::create());
}

void ShopGemService::addConfirmation(MenuScene* scene, const std::string& titleKey,
                                     const std::string& message, const std::string& current,
                                     const std::function<void()>& onYes) {
    // The parts stack in the order they are added, with space sprites of 24, 30 and 24 as the
    // gaps. Opacity is cascaded here and again on the button row, because a fade reaches nested
    // children only if every level passes it on.
    auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->addSprite(engine::Label::createWithTTF(text(titleKey), kFont, 25), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    column->addSprite(
        vlt::MultiLineLabel::create(message, kFont, 20, 32, engine::TextHAlignment::CENTER),
        engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
    column->addSprite(engine::Label::createWithTTF(current, kFont, 22), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    auto* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setCascadeOpacityEnabled(true);
    row->addSprite(MenuStandardButton::create(text("yes"), onYes), engine::Vec2::ZERO);
    row->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
    row->addSprite(MenuStandardButton::create(text("no"), [scene] { goBack(scene); }),
                   engine::Vec2::ZERO);
    column->addSprite(row, engine::Vec2::ZERO);

    MenuStandardWindow* window = MenuStandardWindow::create(column);
    // Without a frame the column is not shown at all, and the title bar stays alone on the screen.
    if (window == nullptr) {
        engine::log("shop: no confirmation frame");
        return;
    }
    engine::Node* contents = scene->getContentsSprite();
    engine::Node* titleBar = contents->getChildByTag(MenuScene::kTitleBarTag);
    const float barBottom = titleBar != nullptr ? titleBar->getBoundingBox().getMinY() : 0;
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The middle between the title bar's lower edge and the bottom, as y runs downwards from 0: a
    // bar bottom of -80 and a height of 1000 give -540.
    window->setPosition(360, (barBottom - contents->getContentSize().height) / 2);
    window->setName("confirmation");
    contents->addChild(window);
}

void ShopGemService::refuse(MenuScene* scene, const std::string& textKey) {
    scene->createAndAddMessageWindow("", text(textKey), {text("ok")},
                                     [scene](int) { goBack(scene); });
}

void ShopGemService::offerGemShop(MenuScene* scene, const std::string& messageKey, int gems) {
    scene->createAndAddMessageWindow(
        text("menu/shop/no_gem"), vlt::StringUtils::format(text(messageKey), {gems}),
        {text("buy"), text("cancel")}, [scene](int index) {
            // The index follows the order of the labels: 0 is "buy", 1 is "cancel". Push keeps the
            // current screen in the history, so back from the gem shop can return to it.
            if (index == 0)
                scene->changeState(MenuStateHistory::Push, MenuState::Shop_Gem);
        });
}

void ShopGemService::send(MenuScene* scene, const std::string& apiName,
                          const std::string& successTitle, const std::string& successText) {
    // The answer comes after this call has returned, so the handler holds copies of both texts,
    // not references to the caller's temporaries.
    GameManager::getInstance().apiHelper(
        scene, apiName, json11::Json::object{},
        [scene, successTitle, successText](vlt::Task* task, const json11::Json& response) {
            GameManager& manager = GameManager::getInstance();
            // json11 reads a missing or non-numeric value as 0, so an answer without a result code
            // takes the success path.
            if (response["result_code"].int_value() != 0) {
                // Yes sends the request again and this task takes its answer.
                scene->createAndAddRetryYesNoWindow([scene, task] {
                    // Runs on "no": leaves the screen, lifts the indicator, lets the next request
                    // through and drops the task last.
                    goBack(scene);
                    scene->removeIndicator();
                    GameManager::getInstance().nextRequest();
                    task->removeFromParent();
                });
                return;
            }
            scene->createAndAddMessageWindow(successTitle, successText, {text("ok")},
                                             [scene](int) { goBack(scene); });
            SoundManager::getInstance().playEffect("mn_m05");
            // The new values are spread now, ahead of the tap on "ok" that goes Back, so the
            // screen returned to can show them.
            manager.updateData(response);
            scene->removeIndicator();
            manager.nextRequest();
            // Removed on success because no further answer is due; the retry path above returns
            // early and keeps it.
            task->removeFromParent();
        });
}
