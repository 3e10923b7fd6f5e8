/*
 * Shows earnings and obtained characters, with mState deciding what a tap does: start the reveal,
 * nothing, or open details and leave. Each entry owns a cell and an icon in two layers, at the
 * same position and with the entry number as tag; the reveal, the hit test and the finished view
 * reach them through that tag. init builds both blocks hidden and aside, and beforeFunc slides
 * them in. openDetails sets the scene's seen flag, which init and beforeFunc read when the screen
 * is built again.
 */
#include "menu/quest/MenuState_Result_Info.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/quest/ResultPanel.h"
#include "menu/quest/ResultRules.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kEarningsSize = 20;
constexpr float kCaptionX = 114;
constexpr float kValueX = 363;
constexpr float kCoinFromTop = 248;
constexpr float kExpFromTop = 290;
constexpr float kCoveredScale = 0.825f;
constexpr float kShownScale = 0.75f;
constexpr float kRevealSeconds = 1.0f / 6;
constexpr float kRevealPitchSeconds = 10.0f / 30;
constexpr float kFinishedSeconds = 1.0f / 30;
constexpr float kObtainedDelay = 1.0f / 3;

// The anchor decides which edge stands at x: captions start at 114 and grow to the right, values
// end at 363 however many digits they have.
void addEarning(engine::Node* earnings, const std::string& text, const engine::Vec2& anchor,
                float x, float y) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kEarningsSize);
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    earnings->addChild(label);
}

// Cascading opacity makes a fade of the holder reach its children.
engine::Node* createHolder(int tag) {
    engine::Node* node = engine::Node::create();
    node->setCascadeOpacityEnabled(true);
    node->setTag(tag);
    return node;
}

}  // namespace

MenuState_Result_Info* MenuState_Result_Info::create(MenuScene* scene) {
    auto* screen = new MenuState_Result_Info();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Result_Info::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    mLongPress.stop();
    mFrame = ResultPanel::create(scene);
    if (mFrame == nullptr)
        return false;
    addEarnings();
    // The count is needed first, since the records, the starting state and the layers depend on
    // it. loadRecords has to run before addObtained, which makes the icons from the records.
    mCount = GameManager::getInstance().getBattleMonsterCharaIDCount();
    loadRecords();
    // With nothing obtained the first tap must leave. A reveal is ended by the action of the last
    // cell, so with no cells kRevealing would stay for good.
    mState = mCount == 0 ? kShown : kCovered;
    addObtained();
    // Needs the cells and icons that addObtained has just built, as it fetches them by tag.
    if (scene->getSeenBattleResult())
        showFinished();
    return true;
}

void MenuState_Result_Info::addEarnings() {
    const GameManager& manager = GameManager::getInstance();
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    const float height = mFrame->getContentSize().height;
    // The labels use frame coordinates and the holder carries the slide offset alone, so moving
    // this one node to x 0 brings all of them into place.
    engine::Node* earnings = createHolder(kEarningsTag);
    earnings->setPosition(ResultPanel::kSlideDistance, 0);
    earnings->setVisible(false);
    addEarning(earnings, texts->get("coin"), engine::Vec2::ANCHOR_TOP_LEFT, kCaptionX,
               height - kCoinFromTop);
    addEarning(earnings, std::to_string(manager.getBattleCoin()), engine::Vec2::ANCHOR_TOP_RIGHT,
               kValueX, height - kCoinFromTop);
    addEarning(earnings, texts->get("exp"), engine::Vec2::ANCHOR_TOP_LEFT, kCaptionX,
               height - kExpFromTop);
    addEarning(earnings, std::to_string(manager.getBattleExp()), engine::Vec2::ANCHOR_TOP_RIGHT,
               kValueX, height - kExpFromTop);
    mFrame->addChild(earnings);
}

void MenuState_Result_Info::loadRecords() {
    const GameManager& manager = GameManager::getInstance();
    for (int i = 0; i < mCount; ++i) {
        const int32_t charaID = manager.getBattleMonsterCharaID(i);
        // Repeated characters share a record: the IDs 7, 3, 7 create two records, and the loader
        // gets the sorted list 3, 7.
        if (!mRecords.contains(charaID))
            mRecords.insert(charaID, CharaData::create(charaID));
    }
    std::vector<int32_t> ids = mRecords.keys();
    std::sort(ids.begin(), ids.end());
    CharaDataLoader::load(ids, [this](int32_t charaID, const MasterTsvRow& row) {
        if (CharaData* record = mRecords.at(charaID))
            record->load(row);
    });
}

void MenuState_Result_Info::addObtained() {
    engine::Node* obtained = createHolder(kObtainedTag);
    obtained->setPosition(ResultPanel::kSlideDistance, 0);
    obtained->setVisible(false);
    mCellLayer = createHolder(kCellLayerTag);
    mIconLayer = createHolder(kIconLayerTag);
    // Siblings of equal order are drawn in the order they were added, so the icons lie above the
    // cells.
    obtained->addChild(mCellLayer);
    obtained->addChild(mIconLayer);
    mFrame->addChild(obtained);
    const GameManager& manager = GameManager::getInstance();
    const engine::Size size = mFrame->getContentSize();
    for (int i = 0; i < mCount; ++i) {
        const engine::Vec2 place = ResultRules::obtainedPosition(i, size);
        engine::Node* cell = engine::Sprite::createWithSpriteFrameName("mui010404_05.png");
        if (cell == nullptr)
            cell = engine::Node::create();  // keeps the cell's tag for the reveal
        cell->setPosition(place);
        cell->setTag(i);
        mCellLayer->addChild(cell);
        engine::Node* icon = MenuCharaSprite::create(
            mRecords.at(manager.getBattleMonsterCharaID(i)), MenuCharaSprite::Type::NoStatus);
        // An empty node takes the place of an icon that can't be made, because the reveal, the
        // finished view and the hit test expect a child for every tag from 0 to mCount - 1.
        if (icon == nullptr)
            icon = engine::Node::create();
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        icon->setPosition(place);
        // Icons wait at 0.825 and shrink to 0.75 when shown. A hidden node still has a bounding
        // box, so hitEntry finds covered icons too, with a slightly larger area: 82.5 against 75
        // for an icon 100 wide.
        icon->setScale(kCoveredScale);
        icon->setVisible(false);
        icon->setTag(i);
        mIconLayer->addChild(icon);
    }
}

// Reaches the end state of the reveal without its pauses and sounds. The short shrink to the final
// scale still runs, but mState changes at once and doesn't wait for it.
void MenuState_Result_Info::showFinished() {
    for (int i = 0; i < mCount; ++i) {
        mCellLayer->getChildByTag(i)->setVisible(false);
        engine::Node* icon = mIconLayer->getChildByTag(i);
        icon->setVisible(true);
        icon->runAction(
            engine::EaseSineIn::create(engine::ScaleTo::create(kFinishedSeconds, kShownScale)));
    }
    mState = kShown;
}

void MenuState_Result_Info::beforeFunc() {
    const bool instant = mMenuScene->getSeenBattleResult();
    engine::Node* earnings = mFrame->getChildByTag(kEarningsTag);
    engine::Node* obtained = mFrame->getChildByTag(kObtainedTag);
    // The earnings start without a delay and the obtained block a third of a second later. The
    // seen flag is passed to both, so they arrive in the same manner.
    ResultPanel::slideIn(earnings, 0, instant, true);
    ResultPanel::slideIn(obtained, kObtainedDelay, instant, mCount > 0);
}

void MenuState_Result_Info::startReveal() {
    // Set before the actions start, so that a further tap during the reveal can't queue them a
    // second time.
    mState = kRevealing;
    // The pointer expires when the screen's mAlive goes, so an action that outlives the screen
    // doesn't write to mState.
    std::weak_ptr<bool> alive = mAlive;
    for (int i = 0; i < mCount; ++i) {
        engine::Node* cell = mCellLayer->getChildByTag(i);
        engine::Node* icon = mIconLayer->getChildByTag(i);
        const bool last = i == mCount - 1;
        // All sequences start together and differ in their delay: entry i turns after i thirds of
        // a second, so entry 0 turns at once and entry 3 after one second.
        cell->runAction(engine::Sequence::create(
            engine::DelayTime::create(kRevealPitchSeconds * static_cast<float>(i)),
            engine::CallFunc::create([icon] {
                // The shrink takes a sixth of a second, half the pitch between entries, so an icon
                // reaches its final size before the next one turns.
                icon->setVisible(true);
                icon->setScale(kCoveredScale);
                icon->runAction(engine::EaseSineIn::create(
                    engine::ScaleTo::create(kRevealSeconds, kShownScale)));
                SoundManager::getInstance().playEffect("mn_m14");
            }),
            engine::Hide::create(), engine::CallFunc::create([this, alive, last] {
                // The last entry has the longest delay, so its end is the end of the reveal. Its
                // icon has just begun to shrink at this point; taps count again without waiting
                // for that.
                if (last && !alive.expired())
                    mState = kShown;
            }),
            nullptr));
    }
}

const CharaData* MenuState_Result_Info::getRecord(int entry) const {
    // Valid entries run from 0 to mCount - 1; the check also covers the -1 that hitEntry gives for
    // a miss.
    if (entry < 0 || entry >= mCount)
        return nullptr;
    return mRecords.at(GameManager::getInstance().getBattleMonsterCharaID(entry));
}

int MenuState_Result_Info::hitEntry(const engine::Touch* touch) const {
    // Bounding boxes are given in the parent's coordinates, so the touch is converted into the
    // icon layer's space. This keeps the test right while the block is still aside or sliding.
    const engine::Vec2 point = mIconLayer->convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < mCount; ++i) {
        if (mIconLayer->getChildByTag(i)->getBoundingBox().containsPoint(point))
            return i;
    }
    return -1;
}

bool MenuState_Result_Info::onTouchBegan(engine::Touch* touch) {
    const int entry = hitEntry(touch);
    // A second touch doesn't restart a press that is under way. The entry is captured here, so the
    // details opened belong to the icon where the touch began.
    if (entry >= 0 && !mLongPress.isLongPressing()) {
        std::weak_ptr<bool> alive = mAlive;
        mLongPress.begin(mMenuScene, [this, alive, entry] {
            if (!alive.expired())
                openDetails(entry);
            return true;
        });
    }
    return true;
}

void MenuState_Result_Info::onTouchEnded(engine::Touch* touch) {
    // Comes ahead of the early returns, so the press is released on every path.
    mLongPress.release();
    // The release of a long press that opened the details, or of any touch while the screen
    // is being left, must not act a second time.
    if (mMenuScene->IsPlayingStateChangeAnimation())
        return;
    // While covered, a tap anywhere starts the reveal; the hit test below is reached in kShown
    // alone.
    switch (mState) {
        case kCovered:
            startReveal();
            return;
        case kRevealing:
            return;
        default:
            break;
    }
    const int entry = hitEntry(touch);
    if (entry >= 0) {
        openDetails(entry);
        return;
    }
    leave();
}

void MenuState_Result_Info::openDetails(int entry) {
    SoundManager::getInstance().playEffect("mn_m00");
    // A long press can get here before the reveal has run. The flag then makes the rebuilt screen
    // show every character without it.
    mMenuScene->setSeenBattleResult(true);
    mMenuScene->setSelectedCharaID(GameManager::getInstance().getBattleMonsterCharaID(entry));
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_Common_CharaDetailsByCharaID);
}

void MenuState_Result_Info::leave() {
    // Stays empty when no battle team is selected or the team has no friend chara; exitTarget
    // receives the empty value as it is.
    std::optional<CharaOwnerType> helperOwner;
    if (const TeamData* team = UserData::getInstance().getSelectedBattleTeam()) {
        if (const CharaData* helper = team->getFriendChara())
            helperOwner = helper->getOwnerType();
    }
    SoundManager::getInstance().playEffect("mn_m00");
    mMenuScene->changeState(
        MenuStateHistory::Reset,
        ResultRules::exitTarget(GameManager::getInstance().getSelectedStageID(), helperOwner));
}

// The watcher is stopped before the base class takes the screen down, so that a press still being
// timed doesn't open details afterwards.
void MenuState_Result_Info::destroy() {
    mLongPress.stop();
    MenuStateBase::destroy();
}

void MenuState_Result_Info::goBack() {}
