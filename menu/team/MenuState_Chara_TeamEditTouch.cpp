// The touch handling of the team editor: page dots, drag and drop, tap, long press, the mode
// buttons, the arrows and the back key.
#include "menu/team/MenuState_Chara_TeamEdit.h"

#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/LeaderSkillData.h"
#include "data/SkillNameData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaLeaderSkillWindow.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/team/MenuTeamEditLayout.h"
#include "menu/team/MenuTeamNameChange.h"
#include "ui/MenuStandardButton.h"

#include <cstdlib>

namespace {

// Compared with the squared length of the movement, so no square root is needed; the limit is 20
// units. A move by (12, 16) gives 144 + 256 = 400 and already starts a drag.
constexpr float kDragDistanceSquared = 400;
const engine::Color3B kGrey(127, 127, 127);

bool isLeaderOrMember(TeamData::Type type) {
    return type == TeamData::Type::Leader || type == TeamData::Type::Member;
}

void play(const char* sound) {
    SoundManager::getInstance().playEffect(sound);
}

}  // namespace

// Decides what a touch may become. In Normal the page dots are tried first, then the cells; in the
// two button modes the type of the cell decides whether the touch is taken at all. The cell found
// is kept in the menu scene, where onTouchMoved, onTouchEnded and the picker read it.
bool MenuState_Chara_TeamEdit::onTouchBegan(engine::Touch* touch) {
    if (mLocalScene == LocalScene::TeamChange)
        return false;
    if (mLocalScene == LocalScene::Normal) {
        // A further touch during a drag is refused before the flags below are reset, since the
        // reset would make the running drag forget its state.
        if (mIsDragging)
            return false;
        mIsLongPress = false;
        mIsDragging = false;
        mIsChangeTeam = false;
        if (touchDotZone(touch))
            return true;
    }
    const int cell = hitCell(touch);
    if (cell < 0) {
        // A touch beside the icons ends the leader or remove mode and is itself not taken.
        if (mLocalScene != LocalScene::Normal)
            setLocalScene(LocalScene::Normal);
        return false;
    }
    mMenuScene->setSelectedCharaPos(cell);
    const TeamData::Type type = selectedTeam()->getType(CellPosition(cell));
    switch (mLocalScene) {
        case LocalScene::Normal:
            // Empty cells get the timer too; onLongPress then drops the selection, so that the
            // release opens nothing.
            if (type != TeamData::Type::Friend)
                startLongPressTimer(cell);
            mMenuScene->createAndAddDisabler(false);
            return true;
        case LocalScene::ChangeLeader:
            return isLeaderOrMember(type);
        // The leader is refused, so this mode cannot leave a team without one; endModeTap checks
        // for the leader again.
        case LocalScene::RemoveChara:
            return type == TeamData::Type::Member;
        case LocalScene::TeamChange:
            break;
    }
    return false;
}

void MenuState_Chara_TeamEdit::onTouchMoved(engine::Touch* touch) {
    if (mLocalScene != LocalScene::Normal)
        return;
    if (mIsChangeTeam) {
        // Sliding along the dots: only the world x counts.
        engine::Node* editor = mMenuScene->getContentsSprite()->getChildByTag(kEditorTag);
        engine::Node* zones = editor != nullptr ? editor->getChildByTag(kDotZoneRowTag) : nullptr;
        if (zones == nullptr)
            return;
        const int selected = UserData::getInstance().getSelectedTeamIndex();
        for (const int32_t team : mTeamIDs) {
            engine::Node* zone = zones->getChildByTag(team);
            if (zone == nullptr)
                continue;
            const engine::Rect box = zone->getBoundingBox();
            const float left = zones->convertToWorldSpace(engine::Vec2(box.getMinX(), 0)).x;
            const float right = zones->convertToWorldSpace(engine::Vec2(box.getMaxX(), 0)).x;
            const float x = touch->getLocation().x;
            // The left edge counts and the right one does not, so an x on the border of two
            // neighbouring zones picks just one of them. The loop stops after a move because
            // selected was read before it.
            if (left <= x && x < right && team != selected) {
                stepCarouselTo(team);
                break;
            }
        }
        return;
    }
    const int cell = mMenuScene->getSelectedCharaPos();
    // The selected cell is negative after a long press on an empty cell, and mIsLongPress is set
    // after one on an occupied cell; either way the finger can no longer start a drag.
    if (cell < 0 || mIsLongPress)
        return;
    if (mIsDragging) {
        if (engine::Node* dragged = mMenuScene->getChildByTag(kDraggedIconTag))
            dragged->setPosition(touch->getLocation());
        return;
    }
    // Measured from the start of the touch and not from the last event, so a slow movement also
    // adds up to a drag.
    const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    if (moved.x * moved.x + moved.y * moved.y >= kDragDistanceSquared)
        startDrag(touch, cell);
}

// Sorts out the gesture by elimination: a mode tap, a slide along the dots, a long press, a drag,
// and what is left is a plain tap. The flags of the slide and the long press are used up here, so
// each swallows a single release.
void MenuState_Chara_TeamEdit::onTouchEnded(engine::Touch* touch) {
    if (mLocalScene == LocalScene::ChangeLeader || mLocalScene == LocalScene::RemoveChara) {
        endModeTap(touch);
        return;
    }
    if (mLocalScene != LocalScene::Normal)
        return;
    mMenuScene->removeDisabler();
    if (mIsChangeTeam) {
        mIsChangeTeam = false;
        return;
    }
    // onLongPress has already opened the details page; without this return the same release would
    // go on to open the picker.
    if (mIsLongPress) {
        mIsLongPress = false;
        return;
    }
    const int cell = mMenuScene->getSelectedCharaPos();
    if (cell < 0)
        return;
    if (mIsDragging) {
        drop(touch, cell);
    } else {
        // The timer hangs on the menu scene and its callback holds a plain this pointer, so it is
        // cancelled before the picker opens and cannot turn this tap into a long press as well.
        removeLongPressTimer();
        // An empty cell opens the picker like a filled one, which is how a member is added; a
        // friend cell does not react.
        if (selectedTeam()->getType(CellPosition(cell)) != TeamData::Type::Friend) {
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_TeamEdit_CharaSelect);
            play("mn_m00");
        }
        mMenuScene->removeDisabler();
    }
    mMenuScene->removeDisabler();
}

void MenuState_Chara_TeamEdit::goBack() {
    // The curtain and window of the name change are children of the menu scene under a tag base
    // plus the team ID, so going through all IDs closes them whichever team they belong to.
    for (int32_t team : mTeamIDs) {
        mMenuScene->removeChildByTag(MenuTeamNameChange::kCurtainTagBase + team);
        mMenuScene->removeChildByTag(MenuTeamNameChange::kWindowTagBase + team);
    }
    // Inside a mode the first back only returns to Normal; it takes a second one to leave the
    // screen.
    if (mLocalScene == LocalScene::ChangeLeader || mLocalScene == LocalScene::RemoveChara) {
        setLocalScene(LocalScene::Normal);
        return;
    }
    MenuStateBase::goBack();
}

// The boxes of the zones are in the coordinates of their row, so the touch is converted to those
// first. The zone of the current team also answers true, with zero steps made, so the touch does
// not go on to the cells.
bool MenuState_Chara_TeamEdit::touchDotZone(engine::Touch* touch) {
    engine::Node* editor = mMenuScene->getContentsSprite()->getChildByTag(kEditorTag);
    engine::Node* zones = editor != nullptr ? editor->getChildByTag(kDotZoneRowTag) : nullptr;
    if (zones == nullptr)
        return false;
    const engine::Vec2 point = zones->convertToNodeSpace(touch->getLocation());
    for (int32_t team : mTeamIDs) {
        engine::Node* zone = zones->getChildByTag(team);
        if (zone != nullptr && zone->getBoundingBox().containsPoint(point)) {
            stepCarouselTo(team);
            return true;
        }
    }
    return false;
}

void MenuState_Chara_TeamEdit::stepCarouselTo(int teamID) {
    // Steps count places in the carousel, not differences of IDs.
    const int steps = positionOf(teamID) - selectedPosition();
    for (int step = 0; step < std::abs(steps); ++step) {
        if (steps > 0)
            moveLeftTeam();
        else
            moveRightTeam();
    }
}

// Tests the icons where they are now, each in the coordinates of its own parent, and returns the
// index of the first cell hit or -1. Cells without an icon cannot be hit.
int MenuState_Chara_TeamEdit::hitCell(engine::Touch* touch) const {
    const int selected = UserData::getInstance().getSelectedTeamIndex();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            engine::Node* icon = getCharaSprite(selected, CellPosition(x, y));
            if (icon == nullptr)
                continue;
            const engine::Vec2 point = icon->getParent()->convertToNodeSpace(touch->getLocation());
            if (icon->getBoundingBox().containsPoint(point))
                return CellPosition::getIndex(x, y);
        }
    }
    return -1;
}

void MenuState_Chara_TeamEdit::startLongPressTimer(int cellIndex) {
    removeLongPressTimer();
    engine::Node* timer = engine::Node::create();
    mMenuScene->addChild(timer, 0, kLongPressTimerTag);
    // Removing the node before the delay is over also stops its actions, which is how
    // removeLongPressTimer cancels the press. The cell index is captured by value, so the callback
    // keeps to the cell first touched.
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLongPressSeconds),
        engine::CallFunc::create([this, cellIndex] { onLongPress(cellIndex); }),
        engine::RemoveSelf::create()));
}

void MenuState_Chara_TeamEdit::removeLongPressTimer() {
    mMenuScene->removeChildByTag(kLongPressTimerTag);
}

void MenuState_Chara_TeamEdit::onLongPress(int cellIndex) {
    TeamData* team = selectedTeam();
    if (team == nullptr)
        return;
    const CellPosition cell(cellIndex);
    const TeamData::Type type = team->getType(cell);
    // Nothing to show for an empty cell: the selection is cleared, so onTouchMoved and
    // onTouchEnded find no cell and the press ends without effect.
    if (type == TeamData::Type::Empty) {
        mMenuScene->setSelectedCharaPos(-1);
        mMenuScene->removeDisabler();
        return;
    }
    if (!isLeaderOrMember(type))
        return;
    // Set before the page change, so that the release still to come is swallowed. The character's
    // box index is stored next, because the details page looks its character up by it.
    mIsLongPress = true;
    mMenuScene->removeDisabler();
    mMenuScene->setSelectedCharaIndex(team->getChara(cell)->getIndex());
    mMenuScene->setSelectedCharaOwnerType(CharaOwnerType::Player);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_TeamEdit_CharaDetails);
    play("mn_m00");
}

// Lifts a copy of the icon and leaves the real one in its cell, half transparent, until drop
// restores it. A cell whose node is not a MenuCharaSprite is left before any state changes.
void MenuState_Chara_TeamEdit::startDrag(engine::Touch* touch, int cellIndex) {
    const CellPosition cell(cellIndex);
    auto* source = dynamic_cast<MenuCharaSprite*>(
        getCharaSprite(UserData::getInstance().getSelectedTeamIndex(), cell));
    if (source == nullptr)
        return;
    mIsDragging = true;
    mMenuScene->createAndAddDisabler(false);
    // A finger resting in mid-drag must not open the details page.
    removeLongPressTimer();
    source->setOpacity(127);
    MenuCharaSprite* dragged = MenuCharaSprite::create(selectedTeam()->getChara(cell),
                                                       source->getType());
    if (dragged == nullptr)
        return;
    dragged->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    dragged->setPosition(touch->getLocation());
    mMenuScene->addChild(dragged, 0, kDraggedIconTag);
}

// Ends a drag: the copy goes, and if the finger is near enough to a cell centre, the two cells
// trade character, type and icon. Otherwise there is little to undo, as the real icon never moved.
void MenuState_Chara_TeamEdit::drop(engine::Touch* touch, int cellIndex) {
    TeamData* team = selectedTeam();
    const int selected = UserData::getInstance().getSelectedTeamIndex();
    const CellPosition source(cellIndex);
    engine::Node* sourceIcon = getCharaSprite(selected, source);
    if (sourceIcon != nullptr)
        sourceIcon->setOpacity(255);
    mMenuScene->removeChildByTag(kDraggedIconTag);

    engine::Node* panel = sourceIcon != nullptr ? sourceIcon->getParent() : nullptr;
    // Without a source icon there is no panel and the target stays -1, so the branch below can use
    // sourceIcon without a check.
    const int target =
        panel != nullptr ? MenuTeamEditLayout::dropTarget(panel->convertToNodeSpace(touch->getLocation()))
                         : -1;
    if (target >= 0) {
        const CellPosition targetCell(target);
        team->swapChara(source, targetCell);
        play("mn_m02");
        // The types are exchanged along with the characters, so the leader role travels with its
        // character: a leader dropped from cell 0 on a member in cell 4 leaves cell 4 as leader
        // and cell 0 as member.
        const TeamData::Type sourceType = team->getType(source);
        team->setType(source, team->getType(targetCell));
        team->setType(targetCell, sourceType);
        engine::Node* targetIcon = getCharaSprite(selected, targetCell);
        // A drop on the character's own cell finds the same icon twice and needs no exchange of
        // places.
        if (targetIcon != nullptr && targetIcon != sourceIcon) {
            const engine::Vec2 sourcePosition = sourceIcon->getPosition();
            sourceIcon->setPosition(targetIcon->getPosition());
            targetIcon->setPosition(sourcePosition);
            // The tags follow the icons: after a drop from cell 0 to cell 4 the dragged icon has
            // tag 4 and the other one tag 0.
            targetIcon->setTag(cellIndex);
            sourceIcon->setTag(target);
        }
        team->setChangeFlag(true);
        mMenuScene->removeDisabler();
    } else {
        play("mn_m01");
    }
    mMenuScene->setSelectedCharaPos(-1);
    mIsDragging = false;
    mMenuScene->removeDisabler();
}

// Finishes a tap in the leader or remove mode. The release must still lie on the icon touched at
// the start, so sliding off it cancels the tap and keeps the mode.
void MenuState_Chara_TeamEdit::endModeTap(engine::Touch* touch) {
    TeamData* team = selectedTeam();
    const int cellIndex = mMenuScene->getSelectedCharaPos();
    const int selected = UserData::getInstance().getSelectedTeamIndex();
    if (team == nullptr || cellIndex < 0)
        return;
    const CellPosition cell(cellIndex);
    engine::Node* icon = getCharaSprite(selected, cell);
    if (icon == nullptr ||
        !icon->getBoundingBox().containsPoint(
            icon->getParent()->convertToNodeSpace(touch->getLocation())))
        return;

    if (mLocalScene == LocalScene::ChangeLeader) {
        const CellPosition oldLeader = team->getLeaderPos();
        // Without a leader cell the scan answers (0, 0), which may be an empty or friend cell.
        const bool hadLeader = team->getType(oldLeader) == TeamData::Type::Leader;
        if (hadLeader)
            team->setType(oldLeader, TeamData::Type::Member);
        // Promoting comes after demoting, because the tapped cell may be the old leader itself;
        // the other way round the team would end up with no leader.
        team->setType(cell, TeamData::Type::Leader);
        setLocalScene(LocalScene::Normal);
        if (hadLeader)
            updateChara(oldLeader);
        updateChara(cell);
        // The windows are indexed by place in the carousel, not by team ID. A negative place would
        // become a huge number in the cast and fail the size check below.
        const size_t page = static_cast<size_t>(selectedPosition());
        const LeaderSkillData* skill = team->getChara(cell)->getLeaderSkillData();
        const LeaderSkillNameData* names = skill != nullptr ? skill->getData() : nullptr;
        if (page < mLeaderSkillWindows.size() && mLeaderSkillWindows[page] != nullptr) {
            // A leader without a skill gets empty texts, so that the old leader's skill does not
            // stay on show.
            mLeaderSkillWindows[page]->setSkillName(names != nullptr ? names->getName() : "");
            mLeaderSkillWindows[page]->setSkillDescription(
                names != nullptr ? names->getDescription() : "");
        }
        team->setChangeFlag(true);
        return;
    }
    if (team->getType(cell) == TeamData::Type::Leader)
        return;
    // The mode is left on after a removal, so several members can be removed one after another.
    team->setType(cell, TeamData::Type::Empty);
    updateChara(cell);
    team->setChangeFlag(true);
    showValues(selected);
}

// A second press on the button of the active mode ends it, while a press during the other mode
// switches straight over. The active button is white and the other one grey.
void MenuState_Chara_TeamEdit::onChangeLeaderButton() {
    if (mLocalScene == LocalScene::TeamChange)
        return;
    if (mLocalScene == LocalScene::ChangeLeader) {
        setLocalScene(LocalScene::Normal);
    } else {
        setLocalScene(LocalScene::ChangeLeader);
        mChangeLeaderButton->setColor(engine::Color3B::WHITE);
        mRemoveCharaButton->setColor(kGrey);
    }
    play("mn_m00");
}

void MenuState_Chara_TeamEdit::onRemoveCharaButton() {
    if (mLocalScene == LocalScene::TeamChange)
        return;
    if (mLocalScene == LocalScene::RemoveChara) {
        setLocalScene(LocalScene::Normal);
    } else {
        setLocalScene(LocalScene::RemoveChara);
        mRemoveCharaButton->setColor(engine::Color3B::WHITE);
        mChangeLeaderButton->setColor(kGrey);
    }
    play("mn_m00");
}

// During a mode an arrow only ends that mode; the next press turns the page.
void MenuState_Chara_TeamEdit::onArrow(bool left) {
    switch (mLocalScene) {
        case LocalScene::ChangeLeader:
        case LocalScene::RemoveChara:
            setLocalScene(LocalScene::Normal);
            return;
        case LocalScene::Normal:
            // The left arrow goes to an earlier place, for which the carousel moves right, in the
            // same sense as in stepCarouselTo.
            if (left)
                moveRightTeam();
            else
                moveLeftTeam();
            return;
        case LocalScene::TeamChange:
            return;
    }
}
