/*
 * Builds the menu's footer and keeps it in step with the current screen. createAndAddFooter makes
 * the parts once and names them; the later methods find them again by those names, so a renamed
 * part silently stops being updated. A tap on a tab asks for the tab's top screen and animates the
 * button, setMainMenu shows which main menu is current, and setFooterState slides the whole footer
 * between its three heights. Tab indices, MainMenu values and the numbers in the frame names all
 * run in the same order.
 */
#include "menu/MenuScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/FooterChara.h"
#include "menu/MenuTabBadge.h"
#include "ui/ColorButton.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuBadge.h"
#include "ui/MyButton2.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr int kFullFooterHeight = 320;
constexpr int kSubFooterHeight = 136;
// The drops and heights belong together: 320 - 184 leaves the 136 of the sub footer, and a drop of
// 320 takes all of it off the screen. Changing one means changing the others.
constexpr float kSubDrop = 184;
constexpr float kHiddenDrop = 320;
constexpr float kMoveSeconds = 0.4f;
// Lets setFooterState stop its own slide without touching other actions on the footer.
constexpr int kMoveActionTag = 0x4d46;
constexpr int kFooterLocalZ = 3;
constexpr int kTabCount = 5;
constexpr int kBadgeTag = 0;
constexpr int kIconTag = 1;
constexpr int kLabelTag = 2;
constexpr float kThird = 1.0f / 3;
constexpr float kSixth = 1.0f / 6;

using engine::Vec2;

// The tab of a footer index and the top screen it opens.
constexpr MenuState kTopScreens[kTabCount] = {MenuState::Home, MenuState::Chara, MenuState::Shop,
                                              MenuState::Gacha, MenuState::Friend};

// The format must take exactly one int. A name longer than 31 characters would be cut off.
std::string frameName(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// Icon frames start at 03: index 0 gives mui000302_03.png and index 4 gives mui000302_07.png.
std::string iconFrame(int index) {
    return frameName("mui000302_%02d.png", index + 3);
}

// Plain captions are 01 to 05 and highlighted ones 06 to 10, so index 2 uses 03 or 08.
std::string captionFrame(int index, bool highlighted) {
    return frameName("mui000303_%02d.png", index + (highlighted ? 6 : 1));
}

// 06:00 to 17:59 in Japan (UTC+9) is day.
bool isNightInJapan(time_t now) {
    // Takes the UTC hour of the day and shifts it by 9, wrapping at 24. At 20:30 UTC this is 29 %
    // 24 = 5, still night; at 21:00 UTC it is 6, day; at 09:00 UTC it is 18, night again.
    const long long hour = ((static_cast<long long>(now) % 86400) / 3600 + 9) % 24;
    return hour < 6 || hour > 17;
}

engine::Sprite* spriteOf(engine::Node* node) {
    return dynamic_cast<engine::Sprite*>(node);
}

// Accepts null and nodes that are not sprites, doing nothing for them, so callers can pass the
// result of a name lookup unchecked.
void showFrame(engine::Node* node, const std::string& frame) {
    if (engine::Sprite* sprite = spriteOf(node))
        sprite->setSpriteFrame(frame);
}

// The name has to match the one createFooterTab gives; the result is null when the tab is absent.
engine::Node* tabOf(engine::Node* footer, int index) {
    return footer->getChildByName("menu_" + std::to_string(index));
}

// A delay of 1/3 s, then a fade-in over 1/6 s.
engine::Action* lateFadeIn() {
    return engine::Sequence::create(engine::DelayTime::create(kThird),
                                    engine::FadeIn::create(kSixth), nullptr);
}

}  // namespace

// Returns the tab without a parent; the caller must add it directly to the footer, where tabOf
// searches. Icon, caption and badge are each optional.
engine::Node* MenuScene::createFooterTab(MenuState topScreen, int index, engine::Node* badge) {
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui000302_02.png", engine::ui::Widget::TextureResType::PLIST);
    // The widget's own zoom on press is off, since onFooterTabTapped scales the button itself.
    button->setZoomScale(0);
    button->setTag(index);
    button->setName("menu_" + std::to_string(index));
    // The centres run from 108 to 612 in steps of 126, leaving 108 on both sides of the 720 wide
    // footer. The height 252 is the middle of the bar, which spans 184 to 320.
    button->setPosition(Vec2(108 + 126.0f * index, 252));
    const engine::Size size = button->getContentSize();

    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame(index))) {
        icon->setPosition(60, 65);
        icon->setTag(kIconTag);
        icon->setName("icon");
        button->addChild(icon);
    }
    if (engine::Sprite* label =
            engine::Sprite::createWithSpriteFrameName(captionFrame(index, false))) {
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        label->setPosition(60, 10);
        label->setTag(kLabelTag);
        label->setName("label");
        button->addChild(label);
    }
    if (badge != nullptr) {
        badge->setPosition(0.8f * size.width, 0.8f * size.height);
        badge->setTag(kBadgeTag);
        badge->setName("badge");
        button->addChild(badge);
    }
    button->addClickEventListener([this, topScreen, index](engine::Ref* sender) {
        onFooterTabTapped(static_cast<engine::Node*>(sender), topScreen, index);
    });
    return button;
}

// Puts the parts in their waiting look: the picture is black, and caption, line and menu picture
// are transparent until setMainMenu brings them in. A part whose frame is missing is left out, and
// the later lookups allow for that.
void MenuScene::createAndAddFooter() {
    const float width = GameManager::getInstance().getSize().width;
    engine::Node* footer = engine::Node::create();
    footer->setName(kFooterName);
    footer->setContentSize(engine::Size(720, kFullFooterHeight));
    footer->setPosition(PointM(0, 0));
    footer->setLocalZOrder(kFooterLocalZ);
    addChild(footer);

    if (engine::ui::Scale9Sprite* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000302_01.png", engine::Rect(2, 12, 4, 17))) {
        bar->setContentSize(engine::Size(8, 136));
        // An 8 wide bar stretched 90 times covers the 720 of the footer. It lies at 184 so that
        // the sub state, which lowers the footer by just that much, leaves the bar at the bottom
        // of the screen.
        bar->setScale(90, 1);
        bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        bar->setPosition(0, 184);
        footer->addChild(bar);
    }
    for (int index = 0; index < kTabCount; ++index) {
        // The index becomes both the MainMenu value for the badge and the position in kTopScreens,
        // so the two orders must agree.
        const auto tab = static_cast<MainMenu>(index);
        MenuBadge* badge = MenuBadge::create(MenuTabBadge::value(tab), MenuTabBadge::isMarkOnly(tab));
        footer->addChild(createFooterTab(kTopScreens[index], index, badge));
    }

    if (engine::Sprite* art = engine::Sprite::createWithSpriteFrameName("mui120101_01.png")) {
        art->setColor(engine::Color3B::BLACK);
        art->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        art->setPosition(0, 0);
        art->setName("current_menu_image");
        footer->addChild(art);
    }
    if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName(captionFrame(0, true))) {
        caption->setOpacity(0);
        caption->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        caption->setPosition(PointN(width - 140, 111));
        caption->setName("current_menu_label");
        footer->addChild(caption);
    }
    if (engine::ui::Scale9Sprite* line = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000301_04.png", engine::Rect(35, 7, 10, 12))) {
        line->setContentSize(engine::Size(280, 26));
        line->setOpacity(0);
        line->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
        line->setPosition(PointN(width, 100));
        line->setName("current_menu_line");
        footer->addChild(line);
    }
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("mui000301_03.png")) {
        picture->setOpacity(0);
        picture->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);
        picture->setPosition(PointN(width - 20, 10));
        picture->setName("menu_button");
        footer->addChild(picture);
    }
    // A fully transparent button that takes the taps for the menu picture, which has no listener
    // of its own.
    vlt::ColorButton* menuButton =
        vlt::ColorButton::create(engine::Size(180, 84), engine::Color3B::WHITE, 0);
    menuButton->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    menuButton->setPosition(PointN(470, -4));
    menuButton->setName("menu_button_touch");
    menuButton->setClickCallback([this](engine::Ref*) { onMenuButtonTapped(); });
    footer->addChild(menuButton);

    if (FooterChara* chara = FooterChara::create(1)) {
        chara->setName(kFooterCharaName);
        footer->addChild(chara);
    }
}

void MenuScene::onFooterTabTapped(engine::Node* button, MenuState topScreen, int index) {
    // Ignored without a sound when the top screen is already showing or a change is under way.
    // From a deeper screen of the same tab the tap still works and leads back to its top.
    if (mState == topScreen || getChangingSceneFlag())
        return;
    engine::Node* footer = getChildByName(kFooterName);
    if (footer == nullptr)
        return;
    // Clears what earlier taps left behind: icons return to full size and opacity, and captions to
    // the plain frame, before one tab is picked out below.
    for (int other = 0; other < kTabCount; ++other) {
        engine::Node* tab = tabOf(footer, other);
        if (tab == nullptr)
            continue;
        tab->stopAllActions();
        if (engine::Node* icon = tab->getChildByName("icon")) {
            icon->stopAllActions();
            icon->setOpacity(255);
            icon->setScale(1);
        }
        if (engine::Node* label = tab->getChildByName("label")) {
            label->stopAllActions();
            label->setOpacity(255);
            showFrame(label, captionFrame(other, false));
        }
    }
    changeState(MenuStateHistory::Reset, topScreen);
    SoundManager::getInstance().playEffect("mn_m00");

    engine::Node* icon = button->getChildByName("icon");
    // The icon is a child of the button, so the two scales multiply and the icon peaks at 1.2 *
    // 1.2 = 1.44 of its size. Each node needs an action of its own, hence the creation inside the
    // loop.
    for (engine::Node* bouncing : {button, icon}) {
        if (bouncing == nullptr)
            continue;
        bouncing->stopAllActions();
        bouncing->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.2f)),
            engine::ScaleTo::create(0.1f, 1.0f), nullptr));
    }
    showFrame(button->getChildByName("label"), captionFrame(index, true));
}

void MenuScene::onMenuButtonTapped() {
    changeState(MenuStateHistory::Push, MenuState::Menu);
    SoundManager::getInstance().playEffect("mn_m00");
}

// Remembers the menu even when there is no footer, then swaps the frames and restarts the entry
// animations. Each animated part is stopped and reset first, so a quick second change does not mix
// with the first.
void MenuScene::setMainMenu(MainMenu menu) {
    mMainMenu = menu;
    engine::Node* footer = getChildByName(kFooterName);
    if (footer == nullptr)
        return;
    const int index = static_cast<int>(menu);
    const float width = GameManager::getInstance().getSize().width;

    if (engine::Node* art = footer->getChildByName("current_menu_image")) {
        // Day and night have separate pictures: index 2 gives mui120101_03.png at night and
        // mui110101_03.png by day. The clock is read only here, so the picture stays as it is
        // until the next call.
        const char* format =
            isNightInJapan(engine::Clock::now()) ? "mui120101_%02d.png" : "mui110101_%02d.png";
        showFrame(art, frameName(format, index + 1));
        art->stopAllActions();
        // Tinting from black to white lets the new picture emerge from the dark within 1/3 s.
        art->setColor(engine::Color3B::BLACK);
        art->runAction(engine::TintTo::create(kThird, 255, 255, 255));
    }
    engine::Node* caption = footer->getChildByName("current_menu_label");
    if (caption != nullptr)
        showFrame(caption, captionFrame(index, true));
    for (int other = 0; other < kTabCount; ++other) {
        if (engine::Node* tab = tabOf(footer, other))
            showFrame(tab->getChildByName("label"), captionFrame(other, other == index));
    }
    if (caption != nullptr) {
        caption->stopAllActions();
        caption->setOpacity(0);
        caption->runAction(lateFadeIn());
    }
    if (engine::Node* line = footer->getChildByName("current_menu_line")) {
        line->stopAllActions();
        line->setOpacity(0);
        // Starts 150 beyond the width and glides back in 2/3 s to the place it got on creation,
        // being fully visible after half of that time.
        line->setPositionX(width + 150);
        line->runAction(engine::Spawn::create(
            engine::FadeIn::create(kThird),
            engine::EaseExponentialOut::create(
                engine::MoveTo::create(2 * kThird, PointN(width, 100))),
            nullptr));
    }
    if (engine::Node* picture = footer->getChildByName("menu_button")) {
        picture->stopAllActions();
        picture->setOpacity(0);
        picture->runAction(lateFadeIn());
    }
    // Counts from 1, matching the 1 the figure is created with for the first tab.
    if (auto* chara = dynamic_cast<FooterChara*>(footer->getChildByName(kFooterCharaName)))
        chara->changeScene(index + 1);
}

// Moves the footer only for a known state that differs from the current one, but informs the
// figure and lays out the contents on every call. Without a footer the state is still stored.
void MenuScene::setFooterState(FooterState state, bool animate) {
    engine::Node* footer = getChildByName(kFooterName);
    const bool known =
        state == FooterState::Hidden || state == FooterState::Sub || state == FooterState::Full;
    if (known && state != mFooterState) {
        // Every target is worked out from the full position and not from where the footer is now,
        // so repeated or interrupted changes do not add up.
        Vec2 target = PointM(0, 0);
        if (state == FooterState::Sub)
            target.y -= kSubDrop;
        else if (state == FooterState::Hidden)
            target.y -= kHiddenDrop;
        if (footer != nullptr) {
            // A move still running would carry the footer on to the state before.
            footer->stopActionByTag(kMoveActionTag);
            if (animate) {
                engine::Action* move = engine::EaseExponentialOut::create(
                    engine::MoveTo::create(kMoveSeconds, target));
                move->setTag(kMoveActionTag);
                footer->runAction(move);
            } else {
                footer->setPosition(target);
            }
        }
        // Stored at once and not when the slide ends, so getFooterHeight already answers with the
        // final height while the footer is still moving.
        mFooterState = state;
    }
    if (footer != nullptr) {
        if (auto* chara = dynamic_cast<FooterChara*>(footer->getChildByName(kFooterCharaName)))
            chara->changeFooterState(state);
    }
    layOutContents();
}

// The part of the footer that stays on screen in the stored state: 320 when full, 136 for sub and
// 0 when hidden.
int MenuScene::getFooterHeight() const {
    switch (mFooterState) {
        case FooterState::Full:
            return kFullFooterHeight;
        case FooterState::Sub:
            return kSubFooterHeight;
        default:
            return 0;
    }
}
