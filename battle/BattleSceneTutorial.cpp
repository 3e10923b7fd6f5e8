/*
 * Shows the tutorial's help over the battle, either as a window that waits for its button or as a
 * balloon that leaves play open. The window goes through the window queue and runs its callback
 * after closing. The balloon is a plain child of the scene, found again by its tag when it is to
 * be removed.
 */
#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "battle/BattleChara.h"
#include "battle/TutorialWindow.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

void BattleScene::createAndAddTutorialWindow(const std::string& title, const std::string& message,
                                             const std::string& picture,
                                             const std::function<void()>& callback) {
    auto* content = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    content->addSprite(engine::Label::createWithTTF(title, "scmarugo.ttf", 30), engine::Vec2::ZERO);
    content->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
    // A picture that cannot be loaded is left out, and the title and message are still shown.
    if (engine::Sprite* image = engine::Sprite::create(picture))
        content->addSprite(image, engine::Vec2::ZERO);
    content->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
    content->addSprite(vlt::MultiLineLabel::create(message, "scmarugo.ttf", 20, 30,
                                                   engine::TextHAlignment::CENTER),
                       engine::Vec2::ZERO);

    // This window takes its level from the counter, and the queue gives it back on closing. The
    // close callback therefore needs no pushBack, unlike that of the stock-skill window.
    const float z = GZOrderManager::getInstance().pushBack();
    TutorialWindow* window = TutorialWindow::create(
        content, {vlt::LocalizeString::getInstance()->get("ok")}, z, [callback](WindowBase*, int) {
            // The callback is copied into both lambdas, as it runs after this function has
            // returned; it may be empty.
            WindowQueue::getInstance().closeCurrentWindow([callback] {
                if (callback)
                    callback();
            });
        });
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, this, engine::Vec2(size.width / 2, size.height / 2));
}

// The balloon's frame is always the same; the given picture is drawn inside it.
void BattleScene::createAndAddTutorialBalloon(const std::string& picture) {
    engine::Sprite* balloon = engine::Sprite::create("hlp0006.png");
    if (balloon == nullptr) {
        engine::log("BattleScene: the balloon picture is missing");
        return;
    }
    balloon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Lets the inner picture fade in together with the balloon.
    balloon->setCascadeOpacityEnabled(true);
    balloon->setGlobalZOrder(130);
    balloon->setOpacity(0);
    balloon->setScale(0);
    balloon->setTag(kTutorialBalloonTag);
    const engine::Node* board = mPanel.getChara(CellPosition(0, 0))->getSprite();
    // Placed from cell (0, 0), moved by 70 across and 170 up, so it follows the board's position.
    balloon->setPosition(board->convertToWorldSpaceAR(engine::Vec2::ZERO) + engine::Vec2(70, 170));
    addChild(balloon);
    balloon->runAction(engine::Spawn::create(engine::FadeTo::create(1.0f / 6, 255),
                                             engine::ScaleTo::create(1.0f / 6, 1.0f), nullptr));
    if (engine::Sprite* inside = engine::Sprite::create(picture)) {
        inside->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // Slightly above the balloon's 130, so the frame does not cover the picture.
        inside->setGlobalZOrder(130.1f);
        const engine::Size size = balloon->getContentSize();
        inside->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 10));
        inside->setName(picture);
        balloon->addChild(inside);
    }
}

void BattleScene::removeTutorialBalloon() {
    // The tag is enough to find the balloon, so no pointer to it has to be kept.
    removeChildByTag(kTutorialBalloonTag);
}
