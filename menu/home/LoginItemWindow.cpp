/*
 * Shows one login-bonus sheet and plays its opening: the cells pop in, today's stamp falls, and a
 * speech balloon and, on enlarged sheets, today's reward pop up. init finds the sheet, builds the
 * frame and cells under the window, and calls addCharacters for the characters and balloon, which
 * go on the background instead. mIsAction tells that the opening is running. skipAllAction finds
 * the animated nodes by name and puts them in their end state, so names and end scales must agree
 * between building and skipping.
 */
#include "menu/home/LoginItemWindow.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/LoginBonusInfo.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/MultiLineLabel.h"
#include "menu/home/LoginBonusSheetLayout.h"
#include "menu/home/LoginItemSprite.h"

#include <cstdio>
#include <utility>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kFramePicture = "logbo_frame_br00.png";
const engine::Rect kFrameCapInsets(40, 70, 10, 10);
constexpr const char* kTitlePicture = "logbo_font_loginbonus00.png";
constexpr const char* kScribblePicture = "logbo_rakugaki00.png";
constexpr const char* kBalloonPicture = "logbo_hukidashi00.png";
constexpr int32_t kEnlargedSheetType = 2;
// Resting scale of the balloon and the enlarged reward; their pop-in ends on it and skipAllAction
// sets it.
constexpr float kPopScale = 0.75f;

void play(const char* sound) {
    SoundManager::getInstance().playEffect(sound);
}

// The character record of a chara ID with its master row; null when it has none.
CharaData* loadChara(int32_t charaID) {
    CharaData* chara = CharaData::create(charaID);
    if (!CharaDataLoader::loadInto(charaID, chara)) {
        engine::log("LoginItemWindow: no master row for chara ID %d", charaID);
        return nullptr;
    }
    return chara;
}

// The image ID is padded to seven digits, so 123 becomes ch0000123.png. Null when the picture
// cannot be created.
engine::Sprite* charaPicture(CharaData* chara) {
    char file[32];
    std::snprintf(file, sizeof file, "ch%07d.png", static_cast<int>(chara->getImageID()));
    engine::Sprite* picture = engine::Sprite::create(file);
    if (picture == nullptr)
        return nullptr;
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    picture->setScale(1.2f);
    return picture;
}

// The anchor works as a sum: 2 moves x by 80 and 4 by -40, 8 puts y at 365 and 16 at 195. So 10 =
// 2 + 8 gives x0 + 80 at 365, while other values, such as 1, keep x0 at 215.
engine::Vec2 greetingPlace(int32_t anchor, float x0) {
    switch (anchor) {
        case 2:
            return {x0 + 80, 215};
        case 4:
            return {x0 - 40, 215};
        case 8:
            return {x0, 365};
        case 16:
            return {x0, 195};
        case 10:
            return {x0 + 80, 365};
        case 12:
            return {x0 - 40, 365};
        case 18:
            return {x0 + 80, 195};
        case 20:
            return {x0 - 40, 195};
        default:
            return {x0, 215};
    }
}

// Characters standing at a fixed place, offset from the background's centre.
struct FixedPlace {
    int32_t charaID;
    float dx;
    // Counted downward, as addCharacters subtracts it from half the background's height.
    float dy;
};
constexpr FixedPlace kFixedPlaces[] = {
    {4, 64.8f, 248},     {8, 62.4f, 277.6f},   {12, 146.4f, 277.6f},  {16, 178.4f, 258.4f},
    {20, 90.4f, 248.8f}, {468, 48.8f, 267.2f}, {680, 245.6f, 211.2f},
};

// Reads the same anchor sums as greetingPlace, but as shifts of 100 along x and y: 12 = 4 + 8
// moves 100 left and 100 up.
engine::Vec2 extraOffset(int32_t anchor) {
    switch (anchor) {
        case 2:
            return {100, 0};
        case 4:
            return {-100, 0};
        case 8:
            return {0, 100};
        case 16:
            return {0, -100};
        case 10:
            return {100, 100};
        case 12:
            return {-100, 100};
        case 18:
            return {100, -100};
        case 20:
            return {-100, -100};
        default:
            return {0, 0};
    }
}

// Base place of an extra character, before its anchor's shift is added. Of two, the left one
// stands higher; three are staggered with the first at the top centre. The table has three
// entries, so index must stay below 3, which the loop in addCharacters ensures.
engine::Vec2 extraBase(size_t count, size_t index, float bw) {
    if (count == 1)
        return {bw / 2, 400};
    if (count == 2)
        return index == 0 ? engine::Vec2(bw / 2 - 100, 425) : engine::Vec2(bw / 2 + 100, 375);
    static const engine::Vec2 three[] = {{0, 500}, {-180, 400}, {180, 300}};
    return {bw / 2 + three[index].x, three[index].y};
}

// The back-out ease overshoots the target scale briefly and then settles on it.
engine::FiniteTimeAction* popTo(float scale) {
    return engine::EaseBackOut::create(engine::ScaleTo::create(0.1f, scale));
}

}  // namespace

// init names the cells with this and skipAllAction looks them up by it under the frame.
std::string LoginItemWindow::cellName(int index) {
    return "frameNumber:" + std::to_string(index);
}

// Given only to a stamp that falls. Resting stamps of earlier days stay unnamed, so skipAllAction
// passes over them.
std::string LoginItemWindow::stampName(int index) {
    return "stampNumber:" + std::to_string(index);
}

LoginItemWindow* LoginItemWindow::create(engine::Sprite* background, int sheetID) {
    auto* window = new LoginItemWindow();
    return engine::finishCreate(window, window->init(background, sheetID));
}

bool LoginItemWindow::init(engine::Sprite* background, int sheetID) {
    if (background == nullptr || !engine::Node::init())
        return false;
    mIsAction = false;
    mStampLanded = false;
    mTotalStampCount = 0;

    LoginBonusInfo& info = LoginBonusInfo::getInstance();
    const std::vector<LoginBonusInfo::LoginTotalData>& sheets = info.getLoginBonusData();
    // An ID that is not in the list leaves sheetIndex at the list's size, and init fails. The
    // index is kept because addCharacters reads the same list by it.
    size_t sheetIndex = 0;
    while (sheetIndex < sheets.size() && sheets[sheetIndex].sheet.getLoginSheetID() != sheetID)
        ++sheetIndex;
    if (sheetIndex == sheets.size())
        return false;
    LoginBonusInfo::LoginTotalData total = sheets[sheetIndex];
    mTotalStampCount = static_cast<int32_t>(total.sheet.getContents().size());
    engine::logDebug("totalStampCount:%d  numberInLoginBonusData:%d", mTotalStampCount,
                static_cast<int>(sheetIndex));
    // Past this point the sheet has at least one cell, and so the grid at least one row and one
    // column.
    if (mTotalStampCount == 0)
        return false;

    const LoginBonusSheetLayout::Grid grid = LoginBonusSheetLayout::gridFor(mTotalStampCount);
    mRows = grid.rows;
    mColumns = grid.columns;
    setContentSize(engine::Size(grid.width, grid.height));
    setCascadeOpacityEnabled(true);

    engine::ui::Scale9Sprite* frame =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(kFramePicture, kFrameCapInsets);
    if (frame == nullptr)
        return false;
    frame->setContentSize(engine::Size(grid.width, grid.height));
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    frame->setPosition(grid.width / 2, grid.height / 2);
    frame->setName(kFrameName);
    addChild(frame);
    if (LoginBonusSheetLayout::showsTitle(grid)) {
        if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitlePicture)) {
            title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
            title->setPosition(grid.width / 2, grid.height - 12.5f);
            frame->addChild(title);
        }
    }
    if (engine::Sprite* scribble = engine::Sprite::createWithSpriteFrameName(kScribblePicture)) {
        scribble->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
        scribble->setPosition(grid.width - 10, 10);
        frame->addChild(scribble);
    }

    const std::vector<std::string> stamps = info.getStampImage()[sheetID];
    engine::logDebug("stampPathのサイズ:%d", static_cast<int>(stamps.size()));
    // The position counts from 1 and the cells from 0: at position 4, cells 0 to 2 carry resting
    // stamps and the stamp of cell 3 falls.
    const int32_t today = total.sheet.getSheetPosition() - 1;
    const bool enlarged = total.sheet.getLoginSheetType() == kEnlargedSheetType;
    for (int32_t k = 0; k < mTotalStampCount; ++k) {
        LoginItemSprite* cell = LoginItemSprite::create(
            &total.sheet, k, static_cast<int>(grid.cellSize), LoginItemSprite::DayType::Normal);
        if (cell == nullptr)
            continue;
        cell->setCascadeOpacityEnabled(false);
        // Taken before the cell is set to scale 0, because the pop-in ends on this scale and
        // skipAllAction restores it.
        mCellScale = cell->getScaleX();
        const float cellScale = mCellScale;
        if (auto offset = LoginBonusSheetLayout::cellOffset(grid, k))
            cell->setPosition(grid.width / 2 + offset->first, grid.height / 2 + offset->second);
        frame->addChild(cell);
        cell->setScale(0);
        cell->setName(cellName(k));
        // mIsAction is set by the sequence's first step, once the action runs, and not by init
        // itself. On a sheet of 10 cells the last one waits 2 * (9 + 5) / 30 = 0.93 s.
        cell->runAction(engine::Sequence::create(
            engine::CallFunc::create([this] { mIsAction = true; }),
            engine::DelayTime::create(LoginBonusSheetLayout::cellDelay(k)), popTo(cellScale),
            engine::CallFunc::create([] { play("mn_m02"); })));

        // No stamp for days still to come, nor for cells beyond the end of the sheet's list of
        // stamp pictures.
        if (k > today || k >= static_cast<int32_t>(stamps.size()))
            continue;
        engine::Sprite* stamp =
            engine::Sprite::createWithSpriteFrameName(stamps[static_cast<size_t>(k)]);
        if (stamp == nullptr)
            continue;
        // A global order of 10 draws the stamp after nodes of order 0, wherever they are in the
        // tree.
        stamp->setGlobalZOrder(10);
        stamp->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // The cell's content size is unscaled. As a child the stamp takes on the cell's scale, so
        // a resting stamp pops in together with its cell.
        stamp->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
        cell->addChild(stamp);
        // Stamps of earlier days are finished here. On a one-cell sheet the single stamp falls
        // even when today's index lies past it.
        if (k != today && mTotalStampCount != 1)
            continue;
        // Starts at four times its size and hidden, so it is not seen while it waits. In a grid of
        // 2 by 5 it appears after 1.8 s and lands 0.4 s later.
        stamp->setScale(4);
        stamp->setVisible(false);
        stamp->setName(stampName(k));
        stamp->runAction(engine::Sequence::create(
            engine::DelayTime::create(LoginBonusSheetLayout::stampDelay(grid)),
            engine::Show::create(), engine::EaseBackIn::create(engine::ScaleTo::create(0.4f, 1)),
            engine::CallFunc::create([this, enlarged] {
                // On an enlarged sheet the landing leaves mIsAction alone; the end of the
                // balloon's pop-in or skipAllAction clears it.
                if (!enlarged)
                    mIsAction = false;
                play("mn_m15");
                // Tells skipAllAction that the landing sound has been played.
                mStampLanded = true;
            })));
    }

    // Shared by the balloon and the enlarged reward so that they pop in together; 2 rows of 5 give
    // 130 / 30 = 4.33 s.
    const float delay = LoginBonusSheetLayout::balloonDelay(grid);
    addCharacters(background, sheetIndex, delay);

    if (enlarged) {
        // At position 0 today is -1, an index outside the sheet, so create returns null and no
        // reward is added.
        if (LoginItemSprite* reward = LoginItemSprite::create(&total.sheet, today, 140,
                                                              LoginItemSprite::DayType::Today)) {
            const engine::Size size = background->getContentSize();
            reward->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            reward->setPosition(size.width / 2 - 131.6f, size.height / 2 - 116);
            // The reward hangs on the background and not on the window, so skipAllAction has to
            // look for it there by this name.
            reward->setName(kTodayItemName);
            reward->setScale(0);
            background->addChild(reward, 20);
            reward->runAction(
                engine::Sequence::create(engine::DelayTime::create(delay), popTo(kPopScale),
                                         engine::CallFunc::create([] { play("mn_m02"); })));
        }
    }
    return true;
}

// Adds the greeting character, up to three extra characters and the balloon to the background; a
// sheet without a greeting gets none of them. sheetIndex must be a valid index into
// getLoginBonusData, as init found it. The extras lie at z 0, the greeting character at 20 and the
// balloon at 30, so the balloon covers the characters where they overlap.
void LoginItemWindow::addCharacters(engine::Sprite* background, size_t sheetIndex, float delay) {
    LoginBonusInfo& info = LoginBonusInfo::getInstance();
    const LoginBonusInfo::LoginTotalData& total = info.getLoginBonusData()[sheetIndex];
    const LoginSerifData* greeting =
        LoginBonusSheetLayout::greetingOf(info.getLoginSerifData(), total.sheet);
    if (greeting == nullptr)
        return;
    const engine::Size size = background->getContentSize();
    const float bw = size.width;

    std::string name;
    if (greeting->getCharaID() > 0) {
        if (CharaData* chara = loadChara(greeting->getCharaID())) {
            if (engine::Sprite* picture = charaPicture(chara)) {
                engine::Vec2 place = greetingPlace(greeting->getCharaAnchor(), bw / 2 + 150);
                for (const FixedPlace& fixed : kFixedPlaces) {
                    // A match replaces the place taken from the anchor altogether.
                    if (fixed.charaID == greeting->getCharaID())
                        place = {bw / 2 + fixed.dx, size.height / 2 - fixed.dy};
                }
                picture->setPosition(place);
                background->addChild(picture, 20);
            }
            // Set even when the picture is missing, because the balloon's name label uses it.
            name = chara->getName();
        }
    }

    const std::vector<int32_t> extras = greeting->getMultiCharaID();
    const std::vector<int32_t> anchors = greeting->getMultiCharaAnchor();
    for (size_t i = 0; i < extras.size() && i < 3; ++i) {
        CharaData* chara = loadChara(extras[i]);
        engine::Sprite* picture = chara != nullptr ? charaPicture(chara) : nullptr;
        if (picture == nullptr)
            continue;
        // An extra without an anchor of its own gets 1, for which extraOffset gives no shift.
        const int32_t anchor = i < anchors.size() ? anchors[i] : 1;
        // The count is capped like the loop, so five extras use the layout for three.
        picture->setPosition(extraBase(std::min<size_t>(extras.size(), 3), i, bw) +
                             extraOffset(anchor));
        background->addChild(picture, 0);
    }

    const std::string text = greeting->getText();
    // One byte or less counts as no text, the same limit bonusLine uses. Characters added so far
    // stay, without a balloon.
    if (text.size() <= 1)
        return;
    engine::Sprite* balloon = engine::Sprite::createWithSpriteFrameName(kBalloonPicture);
    if (balloon == nullptr)
        return;
    balloon->setCascadeOpacityEnabled(true);
    balloon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    balloon->setPosition(bw / 2 - 13.2f, size.height / 2 - 259.6f);
    balloon->setName(kSerifName);
    background->addChild(balloon, 30);

    // Serves both a character given as tomorrow's reward and the bonus character; an ID without a
    // master row yields an empty name.
    const auto nameOf = [](int32_t charaID) {
        CharaData* chara = loadChara(charaID);
        return chara != nullptr ? chara->getName() : std::string();
    };
    std::string message =
        LoginBonusSheetLayout::greeting(text, LoginBonusSheetLayout::tomorrowCell(total), nameOf);
    // A bonus character ID of 0 means no bonus line. bonusLine brings its own line break, so its
    // result is appended directly.
    if (info.getBounusCharaID() != 0)
        message += LoginBonusSheetLayout::bonusLine(
            info.getLoginDay(), greeting->getDayBonusText1(), greeting->getDayBonusText2(),
            nameOf(info.getBounusCharaID()));

    const engine::Size balloonSize = balloon->getContentSize();
    engine::Label* nameLabel =
        engine::Label::createWithTTF(name, kFont, 20, engine::Size::ZERO,
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    nameLabel->setTextColor(engine::Color4B::BLACK);
    nameLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    nameLabel->setPosition(90, balloonSize.height - 70);
    balloon->addChild(nameLabel);

    vlt::MultiLineLabel* messageLabel =
        vlt::MultiLineLabel::create(message, kFont, 20, 24, engine::TextHAlignment::LEFT);
    messageLabel->setColor(engine::Color3B::BLACK);
    messageLabel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    messageLabel->setPosition(55, balloonSize.height - 90);
    // Shrinks a message that is too wide and leaves a narrower one at full size: in a balloon 550
    // wide the room is 500, so a width of 625 gives a scale of 0.8. The top left anchor keeps the
    // text's corner in place.
    const float room = balloonSize.width - 50;
    const float width = messageLabel->getContentSize().width;
    if (width > room && width > 0)
        messageLabel->setScale(room / width);
    balloon->addChild(messageLabel);

    balloon->setScale(0);
    // The end of this pop-in clears mIsAction, also on enlarged sheets, where the stamp's landing
    // does not.
    balloon->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), popTo(kPopScale),
                                 engine::CallFunc::create([this] { mIsAction = false; })));
}

// Brings the opening to its end at once. Stopping the sequences also drops their callbacks, so the
// stamp sound and the reset of mIsAction are done here by hand.
void LoginItemWindow::skipAllAction(engine::Sprite* background) {
    engine::Node* frame = getChildByName(kFrameName);
    for (int32_t k = 0; frame != nullptr && k < mTotalStampCount; ++k) {
        engine::Node* cell = frame->getChildByName(cellName(k));
        if (cell == nullptr)
            continue;
        // Stopped before the scale is set, as a running scale action would overwrite it on the
        // next frame.
        cell->stopAllActions();
        cell->setScale(mCellScale);
        if (engine::Node* stamp = cell->getChildByName(stampName(k))) {
            stamp->stopAllActions();
            stamp->setVisible(true);
            stamp->setScale(1);
            // Silent when the stamp has already landed, since its own sequence played the sound
            // then.
            if (!mStampLanded)
                play("mn_m15");
        }
    }
    if (background != nullptr) {
        // Either part may be absent: the reward belongs to enlarged sheets, and the balloon needs
        // a greeting with a text. The characters run no actions, so they need no name and no
        // handling here.
        for (const char* name : {kTodayItemName, kSerifName}) {
            if (engine::Node* part = background->getChildByName(name)) {
                part->stopAllActions();
                part->setScale(kPopScale);
            }
        }
    }
    mIsAction = false;
}
