/*
 * Builds the window shown after an exchange and runs its opening and closing. open puts a curtain
 * and a window into the scene under fixed names, and close and remove find them again by those
 * names instead of holding pointers. The curtain and the OK button share one closing flag, so
 * whichever is tapped first starts the closing run, which ends by going Back and calling remove.
 * If the window's frame cannot be made, open goes Back straight away.
 */
#include "menu/growth/ExchangeCompletionWindow.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/ItemType.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "menu/MenuScene.h"
#include "ui/ColorButton.h"
#include "ui/MenuStandardButton.h"

#include <memory>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kMargin = 60;
constexpr float kSpace = 25;
constexpr float kOpenFadeSeconds = 0.1f;
constexpr float kOpenScaleSeconds = 0.15f;

vlt::MultiLineLabel* outlined(const std::string& text, float size, engine::TextHAlignment align) {
    vlt::MultiLineLabel* label = vlt::MultiLineLabel::create(text, kFont, size, 30, align);
    label->enableOutline(engine::Color4B::BLACK, 2);
    return label;
}

// Fades both out, then plays the sound, goes Back and removes them; once only.
void close(MenuScene* scene, const std::shared_ptr<bool>& closing) {
    if (*closing)
        return;
    *closing = true;
    // Looked up at the time of the tap, so a node that has been removed meanwhile is found as null
    // and skipped.
    engine::Node* window = scene->getChildByName(ExchangeCompletionWindow::kWindowName);
    engine::Node* curtain = scene->getChildByName(ExchangeCompletionWindow::kCurtainName);
    if (curtain != nullptr)
        curtain->runAction(engine::FadeOut::create(ExchangeCompletionWindow::kCloseSeconds));
    if (window == nullptr)
        return;
    // The fade and the shrinking run together for 0.1 seconds, then a pause of the same length
    // follows, so the sound, the Back and the removal come about 0.2 seconds after the tap. The
    // removal has to wait for the end, as it takes away the very nodes being animated.
    window->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(ExchangeCompletionWindow::kCloseSeconds),
                              engine::ScaleTo::create(ExchangeCompletionWindow::kCloseSeconds, 0),
                              nullptr),
        engine::DelayTime::create(ExchangeCompletionWindow::kCloseSeconds),
        engine::CallFunc::create([scene] {
            SoundManager::getInstance().playEffect("mn_m01");
            scene->changeState(MenuStateHistory::Back, MenuState::None);
            ExchangeCompletionWindow::remove(scene);
        }),
        nullptr));
}

}  // namespace

// A value that matches no case leaves the switch and gives the empty string, which open takes as
// no message to show.
std::string ExchangeCompletionWindow::messageOf(int32_t rewardType) {
    switch (static_cast<ItemType>(rewardType)) {
        case ItemType::Chara:
            return "キャラを獲得しました！<br><br>キャラBOXにて確認してください。";
        case ItemType::Gem:
            return "ジェムを獲得しました！<br><br>※直接加算されております。<br>"
                   "また反映には少々時間がかかります。";
        case ItemType::Coin:
            return "コインを獲得しました！<br><br>※直接加算されております。<br>"
                   "また反映には少々時間がかかります。";
    }
    return "";
}

void ExchangeCompletionWindow::open(MenuScene* scene, int32_t rewardType) {
    const engine::Size screen = GameManager::getInstance().getSize();
    // Shared because both callbacks outlive this function and must see the same flag; each open
    // starts with a fresh one.
    const auto closing = std::make_shared<bool>(false);
    vlt::ColorButton* curtain = vlt::ColorButton::create(screen, engine::Color3B::BLACK, 100);
    if (curtain != nullptr) {
        curtain->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        curtain->setLocalZOrder(kCurtainZOrder);
        curtain->setPosition(0, 0);
        curtain->setName(kCurtainName);
        scene->addChild(curtain);
    }
    engine::ui::Scale9Sprite* window = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_11.png", engine::Rect(16, 16, 8, 8));
    // The curtain is already in the scene here, so it has to be taken out again before leaving, or
    // it would stay over the menu.
    if (window == nullptr) {
        engine::log("ExchangeCompletionWindow: the frame could not be made");
        if (curtain != nullptr)
            curtain->removeFromParent();
        scene->changeState(MenuStateHistory::Back, MenuState::None);
        return;
    }
    // Set only once the window exists, as close needs the window to carry the run that goes Back.
    if (curtain != nullptr)
        curtain->setClickCallback([scene, closing](engine::Ref*) { close(scene, closing); });

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(outlined("交換完了", 30, engine::TextHAlignment::CENTER), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(kSpace), engine::Vec2::ZERO);
    const std::string message = messageOf(rewardType);
    // Without a message the window still shows its title and the OK button.
    if (!message.empty())
        column->addSprite(outlined(message, 21, engine::TextHAlignment::LEFT), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(kSpace), engine::Vec2::ZERO);
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setCascadeOpacityEnabled(true);
    if (MenuStandardButton* ok =
            MenuStandardButton::create("OK", [scene, closing] { close(scene, closing); }))
        row->addSprite(ok, engine::Vec2::ZERO);
    column->addSprite(row, engine::Vec2::ZERO);

    // Measured after the last part is added, since the window is sized from it. Content of 300 by
    // 200 gives a window of 360 by 260, and the column's middle lands at (180, 130), the window's
    // centre.
    const engine::Size content = column->getContentSize();
    window->setContentSize(engine::Size(content.width + kMargin, content.height + kMargin));
    window->setLocalZOrder(kWindowZOrder);
    window->setPosition(screen.width / 2, screen.height / 2);
    // Starts with no height and slightly narrow; the action below scales both directions to 1, and
    // the back ease overshoots a little before settling.
    window->setScale(0.8f, 0);
    window->setName(kWindowName);
    window->setCascadeOpacityEnabled(true);
    scene->addChild(window);
    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    column->setPosition(content.width / 2 + kMargin / 2, content.height / 2 + kMargin / 2);
    window->addChild(column);
    window->runAction(engine::Spawn::create(
        engine::FadeTo::create(kOpenFadeSeconds, 255),
        engine::EaseBackOut::create(engine::ScaleTo::create(kOpenScaleSeconds, 1)), nullptr));
}

bool ExchangeCompletionWindow::remove(MenuScene* scene) {
    // The window alone decides the result: without it the curtain is not touched either.
    if (scene->getChildByName(kWindowName) == nullptr)
        return false;
    scene->removeChildByName(kCurtainName);
    scene->removeChildByName(kWindowName);
    return true;
}
