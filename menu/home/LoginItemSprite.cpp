/*
 * Builds the picture of one day's reward on a login-bonus sheet. init picks the frame for the day
 * type, scales a normal cell to the wanted square, and adds the reward as children placed in the
 * frame picture's own unscaled coordinates. Gems and coins get an icon and the digits from
 * getCountLabel, while a character gets an icon made from a record brought to the cell's level.
 */
#include "menu/home/LoginItemSprite.h"

#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "menu/chara_view/MenuCharaSprite.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kFrame = "logbo_frame00.png";
constexpr const char* kTodayFrame = "logbo_todaybonus00.png";
constexpr const char* kGemIcon = "mui010404_03.png";
constexpr const char* kCoinIcon = "mui010404_04.png";
constexpr const char* kDigitFormat = "mui000401_0%d.png";
// These numbers match the cases in LoginBonusSheetLayout::greeting; a new reward type has to be
// handled in both places.
constexpr int32_t kCharaType = 1;
constexpr int32_t kGemType = 2;
constexpr int32_t kCoinType = 3;

std::string digitFrame(int digit) {
    char name[32];
    std::snprintf(name, sizeof name, kDigitFormat, digit);
    return name;
}

}  // namespace

LoginItemSprite* LoginItemSprite::create(LoginSheetData* sheet, int index, int size,
                                         DayType dayType) {
    auto* cell = new LoginItemSprite();
    return engine::finishCreate(cell, cell->init(sheet, index, static_cast<float>(size), dayType));
}

bool LoginItemSprite::init(LoginSheetData* sheet, int index, float size, DayType dayType) {
    if (sheet == nullptr || !initWithSpriteFrameName(kFrame))
        return false;
    const std::vector<LoginSheetData::ContentsData> cells = sheet->getContents();
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        engine::log("LoginItemSprite: no cell %d on sheet %d", index, sheet->getLoginSheetID());
        return false;
    }
    const bool today = dayType == DayType::Today;
    if (today)
        setSpriteFrame(kTodayFrame);
    setCascadeOpacityEnabled(true);
    // Read after the frame is chosen, because the scale and the child positions below derive from
    // the size of the picture in use.
    const engine::Size picture = getContentSize();
    if (!today) {
        setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        if (picture.width > 0 && picture.height > 0) {
            setScaleX(size / picture.width);
            setScaleY(size / picture.height);
        }
    }

    const LoginSheetData::ContentsData& cell = cells[static_cast<size_t>(index)];
    const engine::Vec2 iconPlace(picture.width / 2, picture.height / 2 - (today ? 20.0f : 0.0f));
    if (cell.type == kGemType || cell.type == kCoinType) {
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(
                cell.type == kGemType ? kGemIcon : kCoinIcon)) {
            icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            icon->setPosition(iconPlace);
            const float width = icon->getContentSize().width;
            // Keeps the icon smaller than the square: at size 115, an icon 100 wide gets 1.15 -
            // 0.7 = 0.45.
            if (width > 0)
                icon->setScale(size / width - 0.7f);
            addChild(icon);
        }
        engine::Node* digits = getCountLabel(cell.count);
        digits->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        digits->setPosition(picture.width / 2, today ? 30.0f : 0.0f);
        addChild(digits);
    } else if (cell.type == kCharaType && cell.itemID > 0) {
        CharaData* chara = CharaData::create(cell.itemID);
        CharaDataLoader::loadInto(cell.itemID, chara);
        // The level goes in by way of experience, so the amount for cell.level is set before
        // updateLv runs.
        chara->setExp(chara->getRequireExp(cell.level));
        chara->updateLv();
        if (MenuCharaSprite* icon = MenuCharaSprite::create(chara, MenuCharaSprite::Type::Normal)) {
            icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            icon->setPosition(iconPlace);
            icon->setScale(0.9f);
            addChild(icon);
        }
    }
    // A reward of another type, or one whose icon cannot be created, leaves the cell without an
    // icon but does not make init fail.
    return true;
}

engine::Node* LoginItemSprite::getCountLabel(int count) {
    engine::Sprite* node = engine::Sprite::create();
    node->setCascadeOpacityEnabled(true);
    std::vector<int> digits;
    // Takes digits off the low end and inserts them in front: 120 yields 0, 2, 1 and is stored as
    // 1, 2, 0. Zero and negative counts store nothing.
    for (int rest = count; rest > 0; rest /= 10)
        digits.insert(digits.begin(), rest % 10);
    if (digits.empty())
        return node;
    // The node's width is that of digit 1 times the number of digits; init needs it to centre the
    // node by its anchor.
    if (engine::SpriteFrame* one =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(digitFrame(1))) {
        const engine::Size size = one->getOriginalSize();
        node->setContentSize(
            engine::Size(size.width * static_cast<float>(digits.size()), size.height));
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName(digitFrame(digits[i]));
        if (digit == nullptr)
            continue;
        digit->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        // The place follows from the digit's index, so a missing picture leaves a gap instead of
        // moving the rest. The row lines up when the digit pictures share one width.
        digit->setPosition(static_cast<float>(i) * digit->getContentSize().width, 0);
        node->addChild(digit);
    }
    return node;
}
