/*
 * Lays out a fixed-size panel for one character record and its owner's details. init() casts the
 * record to FriendData once and makes the name, rank and last-play parts depend on the result. An
 * icon, name plate or rank sprite that cannot be made is left out and the rest is still built; a
 * null record or a failed background frame makes init() fail. The age wording comes from
 * lastPlayTimeText(), which is static and needs no window.
 */
#include "menu/chara_view/MenuFriendWindow.h"

#include "data/FriendData.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "framework/LocalizeString.h"
#include "framework/NumberSprite.h"
#include "framework/StringUtils.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuCharaSpriteBuilder.h"

namespace {

using engine::Vec2;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// A month counts as 31 days, 2678400 seconds, so the largest day count shown is 30.
constexpr int64_t kMonth = 31 * kDay;

std::string text(const char* key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

}  // namespace

std::string MenuFriendWindow::lastPlayTimeText(int64_t elapsedSeconds) {
    if (elapsedSeconds < 0)
        return text("menu/sprite/friend_timestamp_none");
    if (elapsedSeconds < kHour)
        return text("menu/sprite/friend_timestamp_inside_onehour");
    // The limits are tested from the shortest up and the division rounds down, so a count is at
    // least 1: 7300 seconds give 2 hours, 200000 seconds give 2 days.
    if (elapsedSeconds < kDay) {
        return vlt::StringUtils::format(text("menu/sprite/friend_timestamp_before_hour"),
                                        {elapsedSeconds / kHour});
    }
    if (elapsedSeconds < kMonth) {
        return vlt::StringUtils::format(text("menu/sprite/friend_timestamp_before_day"),
                                        {elapsedSeconds / kDay});
    }
    return text("menu/sprite/friend_timestamp_before_month");
}

MenuFriendWindow* MenuFriendWindow::create(CharaData* data, bool withFriendInfo) {
    auto* window = new MenuFriendWindow();
    return engine::finishCreate(window, window->init(data, withFriendInfo));
}

bool MenuFriendWindow::init(CharaData* data, bool withFriendInfo) {
    // The null test comes first, so a missing record fails before any frame is set.
    if (data == nullptr || !initWithSpriteFrameName("mui050101_01.png", engine::Rect(7, 7, 10, 10)))
        return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    setCascadeOpacityEnabled(true);
    setContentSize(engine::Size(560, 168));
    // Null when the record is not a FriendData; the name is then empty and the rank and last play
    // are skipped.
    const auto* owner = dynamic_cast<const FriendData*>(data);

    if (MenuCharaSprite* icon = MenuCharaSprite::create(data, MenuCharaSprite::Type::LevelAlways)) {
        icon->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        icon->setPosition(12, 84);
        addChild(icon);
    }

    if (auto* plate = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000101_03.png", engine::Rect(16, 16, 8, 8))) {
        plate->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        plate->setCascadeOpacityEnabled(true);
        plate->setContentSize(engine::Size(212, 66));
        plate->setPosition(179, 70);
        addChild(plate);
        // The name and the friend mark are children of the plate, so they vanish with it if its
        // frame is missing. The name sits at the plate's centre, (106, 33).
        engine::Label* name = engine::Label::createWithSystemFont(
            owner != nullptr ? owner->getUserName() : "", "Helvetica", 18);
        name->setColor(engine::Color3B::BLACK);
        name->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(name);
        if (withFriendInfo)
            MenuCharaSpriteBuilder::addFrame(plate, "mui010202_01.png", Vec2::ANCHOR_MIDDLE_LEFT,
                                             Vec2(17, plate->getContentSize().height));
    }

    if (withFriendInfo && owner != nullptr) {
        // Signed 64-bit arithmetic lets a last play later than the local clock come out negative,
        // which lastPlayTimeText() expects.
        const int64_t elapsed =
            static_cast<int64_t>(engine::Clock::now()) - owner->getLastPlayTimestamp();
        engine::Label* lastPlay = engine::Label::createWithTTF(
            vlt::StringUtils::format(text("menu/sprite/friend_text_lastplay"),
                                     {lastPlayTimeText(elapsed)}),
            "scmarugo.ttf", 20);
        lastPlay->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        lastPlay->setPosition(179, 43);
        addChild(lastPlay);
    }

    MenuCharaSpriteBuilder::addFrame(this, "mui000201_07.png", Vec2::ANCHOR_MIDDLE_BOTTOM,
                                     Vec2(434, 114));
    if (owner != nullptr) {
        // The rank shares x 434 with the picture above it, its bottom edge 36 lower.
        if (auto* rank = vlt::NumberSprite::create(owner->getUserRank(), "mui000401_%02d.png", 0)) {
            rank->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
            rank->setPosition(434, 78);
            addChild(rank);
        }
    }

    if (data->getLockFlag())
        MenuCharaSpriteBuilder::addFrame(this, "mui050102_01.png", Vec2::ANCHOR_MIDDLE_BOTTOM,
                                         Vec2(518, 60));
    return true;
}
