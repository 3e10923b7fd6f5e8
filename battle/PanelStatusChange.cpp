/*
 * Keeps the party's timed status changes and the column of icons that shows them. Entry i of
 * mStatusChanges belongs to child i of the column, so an entry and its icon must be added and
 * removed together. addStatusChangeData holds one entry per group and updateStatusChange counts
 * the turns down. A MaxHPUp entry also changes the party's HP: it raises the maximum when added
 * and gives it back when replaced or ended.
 */
#include "battle/Panel.h"

#include "app/GameManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleNodes.h"
#include "battle/BattleScene.h"
#include "data/Int32Arithmetic.h"
#include "engine/Sprite.h"
#include "framework/StringUtils.h"
#include "ui/LayoutPoints.h"

#include <cassert>
#include <string>

namespace {

constexpr float kStatusLevel = 10;
constexpr const char* kBoostOverlay = "ui011502_03.png";

struct StatusPicture {
    std::string icon;
    std::string overlay;
};

// The icon and overlay of an entry; a group outside 1 to 4 (only a bad snapshot can hold one)
// gets an icon without picture, so that the column keeps one icon per entry.
StatusPicture pictureOf(StatusChangeGroup group, StatusChangeType type, int32_t option) {
    switch (group) {
        case StatusChangeGroup::Guard:
            // The overlay number is the option plus a fixed start: option 1 gives 05 for
            // GuardElement and 11 for GuardTribe.
            if (type == StatusChangeType::GuardElement)
                return {"ui011501_01.png",
                        vlt::StringUtils::format("ui011502_%02d.png", {option + 4})};
            if (type == StatusChangeType::GuardTribe)
                return {"ui011501_01.png",
                        vlt::StringUtils::format("ui011502_%02d.png", {option + 10})};
            return {"ui011501_01.png", ""};
        case StatusChangeGroup::STUp:
            return {"ui011501_04.png", kBoostOverlay};
        case StatusChangeGroup::HealUp:
        case StatusChangeGroup::MaxHPUp:
            return {"ui011201_01.png", kBoostOverlay};
    }
    return {"", ""};
}

}  // namespace

// Works from mOriginHP rather than mMaxHP, so repeated raises do not pile up. A rate of 30 on 1000
// gives 1000 + 30 * 1000 / 100 = 1300, with fractions cut.
int32_t Panel::raisedMaxHP(int32_t rate) const {
    return Int32Arithmetic::add(mOriginHP, Int32Arithmetic::multiply(rate, mOriginHP) / 100);
}

void Panel::addStatusChangeData(StatusChangeGroup group, StatusChangeType type, int32_t turn,
                                int32_t rate, int32_t option, bool restoring) {
    assert(mScene != nullptr);
    if (mScene == nullptr)
        return;
    engine::Node* column = mScene->getChildByTag(kStatusColumnTag);
    if (column == nullptr) {
        column = engine::Node::create();
        column->setGlobalZOrder(kStatusLevel);
        const float height = GameManager::getInstance().getSize().height;
        // The y lies midway between 508 and the screen height: 822 for a height of 1136.
        column->setPosition(PointM(650, (height - 508) / 2 + 508));
        column->setTag(kStatusColumnTag);
        mScene->addChild(column);
    }

    // Takes out the group's earlier entry before the new one goes to the end. A replaced MaxHPUp
    // first returns to mOriginHP, which keeps the share of HP. One match is enough, as a group has
    // one entry at most.
    for (size_t i = 0; i < mStatusChanges.size(); ++i) {
        if (mStatusChanges[i].getGroup() != group)
            continue;
        if (group == StatusChangeGroup::MaxHPUp)
            setHP(mOriginHP, false);
        mStatusChanges.erase(mStatusChanges.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < column->getChildrenCount())
            column->getChildren().at(i)->removeFromParent();
        break;
    }
    mStatusChanges.emplace_back(group, type, turn, rate, option);

    const StatusPicture picture = pictureOf(group, type, option);
    engine::Sprite* icon =
        BattleNodes::createStatusIcon(picture.icon, picture.overlay, kStatusLevel, turn);
    column->addChild(icon);

    if (group == StatusChangeGroup::MaxHPUp) {
        // When restoring, the maximum changes but mCurrentHP is left alone and no heal number
        // appears. Otherwise setHP scales the HP with the maximum: 500 of 1000 becomes 650 of
        // 1300.
        if (restoring) {
            mMaxHP = raisedMaxHP(rate);
            showHP();
        } else {
            setHP(raisedMaxHP(rate), true);
        }
    }

    BattleNodes::layoutStatusIcons(column);
    BattleNodes::popInStatusIcons(column);
}

const Panel::StatusChangeData* Panel::getStatusChangeData(int32_t index) const {
    assert(index >= 0 && index < getStatusChangeCount());
    if (index < 0 || index >= getStatusChangeCount())
        return nullptr;
    // The pointer leads into mStatusChanges, so do not keep it across a call that adds or removes
    // entries.
    return &mStatusChanges[static_cast<size_t>(index)];
}

const Panel::StatusChangeData* Panel::getStatusChangeData(StatusChangeGroup group) const {
    for (const StatusChangeData& entry : mStatusChanges) {
        if (entry.getGroup() == group)
            return &entry;
    }
    return nullptr;
}

void Panel::updateStatusChange() {
    for (BattleChara* chara : mCharas)
        chara->updateStatusChange();
    engine::Node* column = mScene != nullptr ? mScene->getChildByTag(kStatusColumnTag) : nullptr;
    if (column == nullptr)
        return;
    // Runs from the back so that an erased entry does not shift those still to be visited. An
    // entry ends when it is found at exactly 1: one added with 3 turns goes to 2, then 1, and
    // leaves on the third call.
    for (size_t i = mStatusChanges.size(); i-- > 0;) {
        StatusChangeData& entry = mStatusChanges[i];
        if (entry.getTurn() != 1) {
            entry.setTurn(Int32Arithmetic::subtract(entry.getTurn(), 1));
            continue;
        }
        if (entry.getGroup() == StatusChangeGroup::MaxHPUp)
            setHP(mOriginHP, false);
        mStatusChanges.erase(mStatusChanges.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < column->getChildrenCount())
            column->getChildren().at(i)->removeFromParent();
    }
    BattleNodes::layoutStatusIcons(column);
    // The removals kept entries and icons matched by index, so each remaining icon gets its own
    // entry's turns.
    for (size_t i = 0; i < mStatusChanges.size() && i < column->getChildrenCount(); ++i)
        BattleNodes::showStatusTurn(column->getChildren().at(i), mStatusChanges[i].getTurn());
}
