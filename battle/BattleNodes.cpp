/*
 * Builds and animates the small nodes of the battle: sprites that tolerate a missing frame,
 * one-shot effects, and status icons with a turn number. A status icon leaves createStatusIcon
 * invisible, is positioned by layoutStatusIcons, revealed by popInStatusIcons and updated by
 * showStatusTurn. The last step and the blink find the number through kStatusTurnTag. The
 * functions keep no state between calls.
 */
#include "battle/BattleNodes.h"

#include "battle/BattleChara.h"

#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ss/Player.h"
#include "framework/NumberSprite.h"

engine::Sprite* BattleNodes::createFrameSprite(const std::string& frameName) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr) {
        engine::log("BattleNodes: no sprite frame \"%s\"", frameName.c_str());
        sprite = engine::Sprite::create();
    }
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return sprite;
}

engine::ui::Scale9Sprite* BattleNodes::createNineSlice(const std::string& frameName,
                                                       const engine::Rect& capInsets) {
    engine::ui::Scale9Sprite* sprite =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(frameName, capInsets);
    if (sprite == nullptr) {
        engine::log("BattleNodes: no sprite frame \"%s\"", frameName.c_str());
        sprite = engine::ui::Scale9Sprite::create();
    }
    return sprite;
}

ss::Player* BattleNodes::createEffect(const std::string& pack, const std::string& animation,
                                      float z) {
    ss::Player* player = ss::Player::create();
    player->setData(pack);
    player->setGlobalZOrder(z);
    // Playing once is what lets this callback fire and clear the effect away; the caller just adds
    // the player to a parent.
    player->setPlayEndCallback([](ss::Player* ended) { ended->removeFromParent(); });
    player->play(animation, 1, 0);
    return player;
}

engine::Vec2 BattleNodes::worldPosition(const engine::Node* node) {
    // A node's position is relative to its parent, so the parent does the conversion; a null node
    // also gives the origin.
    if (node == nullptr || node->getParent() == nullptr)
        return engine::Vec2::ZERO;
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

engine::Vec2 BattleNodes::centreOf(const BattleChara* chara) {
    return worldPosition(chara->getSprite());
}

engine::ActionInterval* BattleNodes::endless(engine::FiniteTimeAction* action) {
    // The count is finite but the largest 32-bit unsigned value: a one-second action would run for
    // about 136 years.
    return engine::Repeat::create(action, kEndlessRepeat);
}

vlt::NumberSprite* BattleNodes::createFigure(int value, const std::string& frameFormat) {
    return vlt::NumberSprite::create(value, frameFormat, 0);
}

float BattleNodes::levelAbove(float z, double step) {
    return static_cast<float>(static_cast<double>(z) + step);
}

engine::Sprite* BattleNodes::createStatusIcon(const std::string& icon, const std::string& overlay,
                                              float z, int turn) {
    engine::Sprite* sprite = createFrameSprite(icon);
    // Cascading makes the overlay and the number fade in with the icon, while the number's own
    // blink multiplies on top.
    sprite->setCascadeColorEnabled(true);
    sprite->setCascadeOpacityEnabled(true);
    sprite->setGlobalZOrder(z);
    sprite->setScale(0);
    sprite->setOpacity(0);
    const engine::Size& size = sprite->getContentSize();
    if (!overlay.empty()) {
        engine::Sprite* mark = createFrameSprite(overlay);
        mark->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
        mark->setGlobalZOrder(levelAbove(z, 0.1));
        mark->setPosition(size.width, 0);
        sprite->addChild(mark);
    }
    vlt::NumberSprite* number = createFigure(turn, kFigureFrames);
    number->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    number->setGlobalZOrder(levelAbove(z, 0.2));
    // The anchor is the number's top edge, so the digits hang down from 4 points above the icon's
    // upper edge.
    number->setPosition(size.width / 2, size.height + 4);
    number->setScale(0.5f);
    number->setTag(kStatusTurnTag);
    sprite->addChild(number);
    return sprite;
}

void BattleNodes::placeStatusIcon(engine::Node* icon, const engine::Vec2& position) {
    // This also stops a pop-in that is still running and would leave the icon at a partial scale,
    // so icons are laid out before they are popped in.
    icon->stopAllActions();
    icon->runAction(engine::EaseCubicActionOut::create(engine::MoveTo::create(0.25f, position)));
    engine::Node* number = icon->getChildByTag(kStatusTurnTag);
    if (number == nullptr)
        return;
    number->stopAllActions();
    // One blink lasts about 3.67 s: 0.5 fading in, 1.67 held, 1.5 fading out. layoutStatusIcons
    // restarts the blink of its icons together, which keeps their numbers in step.
    number->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::EaseSineOut::create(engine::FadeTo::create(0.5f, 255)),
                                 engine::DelayTime::create(1.6666666f),
                                 engine::EaseSineIn::create(engine::FadeTo::create(1.5f, 0))),
        kEndlessRepeat));
}

void BattleNodes::layoutStatusIcons(engine::Node* holder) {
    const int count = static_cast<int>(holder->getChildrenCount());
    for (int k = 0; k < count; ++k) {
        // Three icons land at y = 50, 0 and -50, two at 25 and -25. The integer division loses
        // nothing, since (count - 1) * 50 is even.
        placeStatusIcon(holder->getChildren().at(static_cast<size_t>(k)),
                        engine::Vec2(0, static_cast<float>((count - 1) * 50 / 2 - 50 * k)));
    }
}

void BattleNodes::popInStatusIcons(engine::Node* holder) {
    for (engine::Node* icon : holder->getChildren()) {
        // Running actions are left alone, so the slide begun by placeStatusIcon goes on beside the
        // pop-in.
        icon->runAction(engine::Spawn::create(
            engine::EaseBackOut::create(engine::ScaleTo::create(1.0f / 3, 1.0f)),
            engine::FadeIn::create(1.0f / 6)));
    }
}

void BattleNodes::showStatusTurn(engine::Node* icon, int turn) {
    // The cast gives null both for a missing child and for one of another type, and the call then
    // does nothing.
    if (auto* number = dynamic_cast<vlt::NumberSprite*>(icon->getChildByTag(kStatusTurnTag)))
        number->setValue(turn, 0);
}
