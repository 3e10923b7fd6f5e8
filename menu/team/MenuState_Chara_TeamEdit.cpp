/*
 * Builds and runs the team carousel: one page per team on a strip that slides sideways, with dots,
 * arrows and two mode buttons around it. Pages, dots and zones are tagged with the team's ID,
 * while the label and window lists are indexed by page position, so the two must not be mixed. A
 * team change first moves an end page round and shifts mTeamOffsetX, then slides the strip to that
 * offset and records the new team. mLocalScene holds the current mode and returns to Normal when
 * the slide ends. Changed teams are flagged here and sent through afterLoad.
 */
#include "menu/team/MenuState_Chara_TeamEdit.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaLeaderSkillWindow.h"
#include "menu/chara_view/MenuCharaPanel.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/team/MenuTeamChangeSender.h"
#include "menu/team/MenuTeamEditLayout.h"
#include "menu/team/MenuTeamNameChange.h"
#include "menu/team/MenuTeamValues.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuTeamNameWindow.h"
#include "ui/MyButton.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kSlideSeconds = 0.2f;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

std::string frameName(const char* format, int number) {
    char name[32];
    // The buffer holds 31 characters and the terminator; a longer name would be cut, not overflow.
    std::snprintf(name, sizeof name, format, number);
    return name;
}

}  // namespace

MenuState_Chara_TeamEdit* MenuState_Chara_TeamEdit::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_TeamEdit();
    return engine::finishCreate(screen, screen->init(scene));
}

MenuState_Chara_TeamEdit::~MenuState_Chara_TeamEdit() = default;

bool MenuState_Chara_TeamEdit::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->createAndAddMenuTutorialWindow("tutorial_team_edit", 18);
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    engine::Node* titleBar = scene->createAndAddTitleWindow(text("menu/form"));

    scene->setSelectedCharaPos(-1);
    mIsChangeTeam = false;
    mIsDragging = false;
    mIsLongPress = false;
    mLocalScene = LocalScene::Normal;

    UserData& user = UserData::getInstance();
    // The pages are the teams in ascending ID order, whatever IDs the server gave them.
    mTeamIDs = user.getTeamIDs();
    const int count = static_cast<int>(mTeamIDs.size());
    // Edits left flagged elsewhere reach the server only if this screen flags them again.
    MenuTeamChangeSender::clearChangeFlags();
    // A team in use of no team's ID shows the page in its place, whose team becomes the one in use.
    const int selected = std::max(selectedPosition(), 0);
    // With no teams the list is empty, so indexing it must be skipped.
    if (count > 0)
        user.setSelectedTeamIndex(mTeamIDs[static_cast<size_t>(selected)]);

    engine::Node* editor = engine::Node::create();
    editor->setTag(kEditorTag);
    editor->setCascadeOpacityEnabled(true);
    editor->setContentSize(engine::Size(contents->getContentSize().width, kEditorHeight));
    contents->addChild(editor);

    const float interval = static_cast<float>(getInterval());
    engine::Node* pages = engine::Node::create();
    pages->setTag(kStripTag);
    pages->setCascadeOpacityEnabled(true);
    // The strip moves opposite to the page it shows. With an interval of 700, page 2 stands at
    // 1400 on the strip, and the strip at -1400 brings it to 0.
    pages->setPosition(-static_cast<float>(selected) * interval, 68);
    editor->addChild(pages);
    mTeamOffsetX = -static_cast<float>(selected) * interval;

    for (int position = 0; position < count; ++position) {
        const int32_t id = mTeamIDs[static_cast<size_t>(position)];
        engine::Node* page = buildPage(id);
        page->setPosition(interval * static_cast<float>(position), 0);
        // The tag is the team's ID, so panelOf finds a page wherever the carousel has moved it.
        // The order on screen is kept apart, in mTeamNodes.
        pages->addChild(page, 0, id);
        mTeamNodes.pushBack(page);
    }
    buildModeButtons(editor);
    buildDots(editor, count);
    buildArrows(editor);
    // Needs the pages placed and listed, as it reads their positions and reorders the list.
    arrangeWrapAround();

    const float contentsHeight = contents->getContentSize().height;
    const float titleBottom = titleBar != nullptr ? titleBar->getBoundingBox().getMinY() : 0;
    // If the title bar's lower edge is 100 below the top of the contents, y becomes -(100 + 687) /
    // 2 = -393.5. Without a title bar its lower edge counts as 0.
    editor->setPosition(0, -((contentsHeight - titleBottom) + kEditorHeight) / 2);
    return true;
}

void MenuState_Chara_TeamEdit::destroy() {
    // The scene's nodes that call back into this screen go with it.
    removeLongPressTimer();
    mMenuScene->removeChildByTag(kDraggedIconTag);
    // The slide ends in a callback that captures this screen, so it must be stopped while the
    // screen still exists.
    if (engine::Node* pages = strip())
        pages->stopAllActions();
    MenuStateBase::destroy();
}

// Adds one name window, one leader skill window and one ST label per element row to the lists,
// with null for what could not be made. Later lookups compute their index from the page position,
// so the pages must be built in the order of mTeamIDs and no entry may be left out.
engine::Node* MenuState_Chara_TeamEdit::buildPage(int teamID) {
    TeamData* team = UserData::getInstance().getTeam(teamID);
    engine::Node* page = engine::Node::create();
    page->setCascadeOpacityEnabled(true);

    MenuScene* scene = mMenuScene;
    MenuTeamNameWindow* plate =
        MenuTeamNameWindow::create(teamID, [scene, teamID](MenuTeamNameWindow* tapped) {
            MenuTeamNameChange::open(scene, tapped, teamID);
        });
    if (plate != nullptr) {
        plate->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        plate->setPosition(88, 547);
        plate->setCascadeOpacityEnabled(true);
        page->addChild(plate);
    }
    mTeamNameWindows.push_back(plate);

    const MenuTeamValues values = MenuTeamValues::of(team);
    for (int row = 0; row < MenuTeamValues::kElementCount; ++row) {
        engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui020101_03.png", engine::Rect(17, 17, 6, 6));
        if (frame == nullptr) {
            engine::log("MenuState_Chara_TeamEdit: no frame for the ST rows");
            // The null keeps the row's place; without it the labels of later rows and pages would
            // shift by one.
            mSTLabels.push_back(nullptr);
            continue;
        }
        frame->setContentSize(engine::Size(136, 84));
        frame->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        // Rows go down in steps of 92: row 0 sits at 460, row 1 at 368, row 4 at 92.
        frame->setPosition(533, 460.0f - 92.0f * static_cast<float>(row));
        frame->setCascadeOpacityEnabled(true);
        const float middle = frame->getContentSize().height / 2;
        // The pictures count from 1, so row 0 takes ui010201_01.png.
        if (engine::Sprite* icon =
                engine::Sprite::createWithSpriteFrameName(frameName("ui010201_%02d.png", row + 1))) {
            icon->setPosition(32, middle);
            icon->setScale(0.8f);
            frame->addChild(icon);
        }
        engine::Label* caption =
            engine::Label::createWithTTF(text("menu/form/charawindow_st"), kFont, 20);
        caption->setColor(engine::Color3B::WHITE);
        caption->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        caption->setPosition(57, middle + 12);
        frame->addChild(caption);
        engine::Label* value = engine::Label::createWithTTF(std::to_string(values.st[row]), kFont, 20);
        value->setColor(engine::Color3B::WHITE);
        value->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        value->setPosition(57, middle - 12);
        frame->addChild(value);
        mSTLabels.push_back(value);
        page->addChild(frame);
    }

    if (MenuCharaPanel* panel = MenuCharaPanel::create(teamID, MenuCharaPanel::Option::Edit, true)) {
        panel->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        panel->setPosition(51, 91);
        panel->setCascadeOpacityEnabled(true);
        page->addChild(panel, 0, kPanelTag);
    }

    // A page can be built for an ID without a team; it then has no leader skill window.
    MenuCharaLeaderSkillWindow* skill =
        team != nullptr ? MenuCharaLeaderSkillWindow::create(team->getLeaderChara()) : nullptr;
    if (skill != nullptr) {
        skill->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        skill->setPosition(51, 0);
        page->addChild(skill);
    }
    mLeaderSkillWindows.push_back(skill);
    return page;
}

void MenuState_Chara_TeamEdit::buildModeButtons(engine::Node* editor) {
    mChangeLeaderButton = MenuStandardButton::create(text("menu/form/change_leader"), nullptr);
    mChangeLeaderButton->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    mChangeLeaderButton->setPosition(44, 0);
    // The mode changes as the finger lands on the button, not on its release.
    mChangeLeaderButton->addTouchBeganListener([this] { onChangeLeaderButton(); });
    editor->addChild(mChangeLeaderButton);

    mRemoveCharaButton = MenuStandardButton::create(text("menu/form/remove_chara"), nullptr);
    mRemoveCharaButton->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    mRemoveCharaButton->setPosition(676, 0);
    mRemoveCharaButton->addTouchBeganListener([this] { onRemoveCharaButton(); });
    editor->addChild(mRemoveCharaButton);

    mChangeLeaderButton->setColor(engine::Color3B::WHITE);
    mRemoveCharaButton->setColor(engine::Color3B::WHITE);
}

// Gives each team a dot made of two stacked pictures and a separate touch zone. The pictures'
// order matters: showDots shows the first for the other teams and the second for the team in use.
void MenuState_Chara_TeamEdit::buildDots(engine::Node* editor, int count) {
    engine::Node* dots = engine::Node::create();
    editor->addChild(dots, 0, kDotRowTag);
    engine::Node* zones = engine::Node::create();
    editor->addChild(zones, 0, kDotZoneRowTag);
    for (int team = 0; team < count; ++team) {
        const int32_t id = mTeamIDs[static_cast<size_t>(team)];
        engine::Node* dot = engine::Node::create();
        const engine::Vec2 centre(MenuTeamEditLayout::dotX(team, count), 32);
        for (const char* name : {"mui020102_02.png", "mui020102_03.png"}) {
            if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(name)) {
                picture->setPosition(centre);
                dot->addChild(picture);
            }
        }
        dots->addChild(dot, 0, id);

        const engine::Rect area = MenuTeamEditLayout::dotZone(team, count);
        engine::Sprite* zone = engine::Sprite::create();
        // The sprite has no picture; the rectangle only gives it the size of the zone, and opacity
        // 0 keeps it out of sight.
        zone->setTextureRect(engine::Rect(0, 0, area.size.width, area.size.height));
        zone->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        zone->setPosition(area.origin);
        zone->setOpacity(0);
        zones->addChild(zone, 0, id);
    }
    // showDots finds the dots through the scene's contents, so the editor must already be attached
    // there.
    showDots(UserData::getInstance().getSelectedTeamIndex());
}

void MenuState_Chara_TeamEdit::buildArrows(engine::Node* editor) {
    struct Arrow {
        bool left;
        engine::Vec2 anchor;
        engine::Vec2 rest;
        engine::Vec2 reach;
    };
    const Arrow arrows[] = {
        {true, engine::Vec2::ANCHOR_BOTTOM_RIGHT, engine::Vec2(83, 625), engine::Vec2(73, 625)},
        {false, engine::Vec2::ANCHOR_BOTTOM_LEFT, engine::Vec2(637, 625), engine::Vec2(647, 625)},
    };
    for (const Arrow& arrow : arrows) {
        MyButton* button = MyButton::createWithSpriteFrameName("mui020102_01.png", 88);
        if (button == nullptr) {
            engine::log("MenuState_Chara_TeamEdit: no picture for the arrows");
            continue;
        }
        // Both arrows use the same picture, mirrored for the left side.
        button->setFlippedX(arrow.left);
        button->setAnchorPoint(arrow.anchor);
        button->setPosition(arrow.rest);
        button->setName(arrow.left ? "leftArrow" : "rightArrow");
        const bool left = arrow.left;
        button->addClickEventListener([this, left](engine::Ref*) { onArrow(left); });
        // The arrow drifts 10 outwards in one second, then jumps back to its rest place: the left
        // one goes from 83 to 73, the right one from 637 to 647.
        button->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(1, arrow.reach), engine::Place::create(arrow.rest))));
        editor->addChild(button);
    }
}

// Gives a first or last page in use a neighbour on its outer side, so a step that way has a page
// to slide to. With four pages in the order 0 1 2 3, page 0 in use gives 3 0 1 2, with page 3 one
// interval to its left; page 3 in use gives 1 2 3 0. A page in the middle already has both
// neighbours.
void MenuState_Chara_TeamEdit::arrangeWrapAround() {
    const int count = static_cast<int>(mTeamNodes.size());
    // A lone page has no neighbour to bring round; moving it would take it out of view.
    if (count < 2)
        return;
    const int selected = selectedPosition();
    const float interval = static_cast<float>(getInterval());
    if (selected == 0) {
        engine::Node* last = mTeamNodes.back();
        last->setPositionX(mTeamNodes.front()->getPositionX() - interval);
        // popBack drops the list's reference to the page; the extra one holds it until insert
        // takes its own.
        last->retain();
        mTeamNodes.popBack();
        mTeamNodes.insert(0, last);
        last->release();
    } else if (selected == count - 1) {
        engine::Node* first = mTeamNodes.front();
        first->setPositionX(mTeamNodes.back()->getPositionX() + interval);
        // Adding before erasing means the list holds the page throughout, so no extra reference is
        // needed.
        mTeamNodes.pushBack(first);
        mTeamNodes.erase(0);
    }
}

// The strip moves left, which brings in the page on the right. From the order 3 0 1 2 with 0 on
// screen, page 3 goes behind page 2, the order becomes 0 1 2 3, and the offset drops by one
// interval so that page 1 shows. Positions keep growing in one direction and are not reset. A lone
// page moves by one interval along with the offset, so it slides back into view.
void MenuState_Chara_TeamEdit::moveLeftTeam() {
    if (mIsDragging || mTeamNodes.empty())
        return;
    const float interval = static_cast<float>(getInterval());
    engine::Node* first = mTeamNodes.front();
    first->setPositionX(mTeamNodes.back()->getPositionX() + interval);
    mTeamNodes.pushBack(first);
    mTeamNodes.erase(0);
    // Must come before changeSelectedTeamIndex, which slides the strip to this offset.
    mTeamOffsetX -= interval;
    const int32_t next =
        UserData::teamIDAfter(mTeamIDs, UserData::getInstance().getSelectedTeamIndex(), 1);
    changeSelectedTeamIndex(next);
    // The newly shown team is flagged although its members are unchanged, so that a mere change of
    // team also counts as something to send.
    if (TeamData* team = UserData::getInstance().getTeam(next))
        team->setChangeFlag(true);
}

// Mirror of moveLeftTeam: the rearmost page goes to the front, one interval before the first, and
// the strip moves right.
void MenuState_Chara_TeamEdit::moveRightTeam() {
    if (mIsDragging || mTeamNodes.empty())
        return;
    const float interval = static_cast<float>(getInterval());
    engine::Node* last = mTeamNodes.back();
    last->setPositionX(mTeamNodes.front()->getPositionX() - interval);
    last->retain();
    mTeamNodes.popBack();
    mTeamNodes.insert(0, last);
    last->release();
    mTeamOffsetX += interval;
    // One step back is written as size - 1 steps forward round the ring: with four teams, position
    // 1 plus 3 comes to 0, and position 0 plus 3 comes to 3.
    const int32_t previous = UserData::teamIDAfter(
        mTeamIDs, UserData::getInstance().getSelectedTeamIndex(),
        static_cast<int32_t>(mTeamIDs.size()) - 1);
    changeSelectedTeamIndex(previous);
    if (TeamData* team = UserData::getInstance().getTeam(previous))
        team->setChangeFlag(true);
}

// Does not move any page itself: the caller must have rearranged the pages and updated
// mTeamOffsetX first, or the strip would slide to the old place.
void MenuState_Chara_TeamEdit::changeSelectedTeamIndex(int teamID) {
    playTeamChangeAnimation(teamID);
    UserData::getInstance().setSelectedTeamIndex(teamID);
    mIsChangeTeam = true;
    SoundManager::getInstance().playEffect("mn_m00");
    showDots(teamID);
}

void MenuState_Chara_TeamEdit::playTeamChangeAnimation(int) {
    engine::Node* pages = strip();
    if (pages == nullptr)
        return;
    // A slide still running must stop first. Its closing callback would otherwise set the mode
    // back to Normal while the new slide is under way. The new slide starts from wherever the
    // strip stands.
    pages->stopAllActions();
    mLocalScene = LocalScene::TeamChange;
    pages->runAction(engine::Sequence::create(
        engine::EaseQuadraticActionOut::create(engine::MoveTo::create(
            kSlideSeconds, engine::Vec2(mTeamOffsetX, pages->getPositionY()))),
        engine::CallFunc::create([this] { mLocalScene = LocalScene::Normal; })));
}

// Reads the character and role from the team, so the team must be changed before this call. It
// does nothing when the team in use has no data or no panel.
void MenuState_Chara_TeamEdit::updateChara(CellPosition cell) {
    TeamData* team = selectedTeam();
    engine::Node* panel = panelOf(UserData::getInstance().getSelectedTeamIndex());
    if (team == nullptr || panel == nullptr)
        return;
    const int index = cell.getIndex();
    // The old icon goes first because the new one takes the same tag, and lookups by tag expect
    // one icon per cell. If no new icon can be made, the cell stays without one.
    panel->removeChildByTag(index);
    MenuCharaSprite* icon = MenuCharaSprite::create(
        team->getChara(cell),
        MenuCharaPanel::lookFor(team->getType(cell), MenuCharaPanel::Option::Edit));
    if (icon == nullptr)
        return;
    icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    icon->setCascadeOpacityEnabled(true);
    icon->setPosition(MenuTeamEditLayout::restPosition(cell.x, cell.y));
    panel->addChild(icon, 0, index);
}

engine::Node* MenuState_Chara_TeamEdit::getCharaSprite(int team, CellPosition cell) const {
    engine::Node* panel = panelOf(team);
    return panel != nullptr ? panel->getChildByTag(cell.getIndex()) : nullptr;
}

int MenuState_Chara_TeamEdit::getInterval() const {
    return MenuTeamEditLayout::interval(GameManager::getInstance().getSize().width);
}

void MenuState_Chara_TeamEdit::setSTValue(int elementRow, const std::string& value) {
    // The list runs page by page: with five rows, row 3 on page 2 is 2 * 5 + 3 = 13. A position of
    // -1 turns into a huge unsigned index for rows 0 to 4 and fails the range check below.
    const size_t index =
        static_cast<size_t>(selectedPosition()) * MenuTeamValues::kElementCount +
        static_cast<size_t>(elementRow);
    if (index < mSTLabels.size() && mSTLabels[index] != nullptr)
        mSTLabels[index]->setString(value);
}

// Sets the mode and starts or stops the matching motion on the icons of the team in use. Leader
// and empty cells do not move in either special mode. Without a team the icons are skipped, but
// the mode and the button colours are still set.
void MenuState_Chara_TeamEdit::setLocalScene(LocalScene mode) {
    mLocalScene = mode;
    TeamData* team = selectedTeam();
    const int selected = UserData::getInstance().getSelectedTeamIndex();
    for (int index = 0; index < TeamData::kCellCount && team != nullptr; ++index) {
        const CellPosition cell(index);
        const TeamData::Type type = team->getType(cell);
        engine::Node* icon = getCharaSprite(selected, cell);
        if (icon == nullptr)
            continue;
        const engine::Vec2 rest = MenuTeamEditLayout::restPosition(cell.x, cell.y);
        switch (mode) {
            case LocalScene::Normal:
                if (type != TeamData::Type::Leader && type != TeamData::Type::Member)
                    break;
                // Stopping an action leaves the icon wherever it was in the motion, so scale,
                // rotation and position are all put back by hand.
                icon->stopAllActions();
                icon->setScale(1);
                icon->setRotation(0);
                icon->setPosition(rest);
                break;
            case LocalScene::ChangeLeader:
                if (type != TeamData::Type::Member)
                    break;
                icon->stopAllActions();
                // The icon may come straight from the remove mode and still be tilted. The bob
                // sets only the position, so the tilt must be cleared here.
                icon->setRotation(0);
                icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::MoveTo::create(1.0f / 3, rest + engine::Vec2(0, 5)),
                    engine::MoveTo::create(1.0f / 3, rest))));
                break;
            case LocalScene::RemoveChara:
                if (type != TeamData::Type::Member)
                    break;
                icon->stopAllActions();
                // The icon may have been stopped in mid-bob, and the swing sets only the rotation.
                // One swing to -5 degrees and back takes two thirds of a second.
                icon->setPosition(rest);
                icon->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::RotateTo::create(1.0f / 3, -5),
                                             engine::RotateTo::create(1.0f / 3, 0))));
                break;
            case LocalScene::TeamChange:
                break;
        }
    }
    // Only the return to Normal touches the button colours; whoever enters a special mode has to
    // mark its button.
    if (mode == LocalScene::Normal) {
        mChangeLeaderButton->setColor(engine::Color3B::WHITE);
        mRemoveCharaButton->setColor(engine::Color3B::WHITE);
    }
}

// The flags were cleared on entry, so only teams flagged since then call for a send.
bool MenuState_Chara_TeamEdit::isAfterLoadRequired() {
    return MenuTeamChangeSender::isAnyTeamChanged();
}

void MenuState_Chara_TeamEdit::afterLoad(const Continuation& continuation) {
    MenuTeamChangeSender::send(mMenuScene, this, continuation);
}

void MenuState_Chara_TeamEdit::showDots(int selected) {
    engine::Node* editor = mMenuScene->getContentsSprite()->getChildByTag(kEditorTag);
    engine::Node* dots = editor != nullptr ? editor->getChildByTag(kDotRowTag) : nullptr;
    if (dots == nullptr)
        return;
    for (engine::Node* dot : dots->getChildren()) {
        const bool current = dot->getTag() == selected;
        const auto& pictures = dot->getChildren();
        // If a picture failed to load, the remaining one could be either of the two, so such a dot
        // is left as it is.
        if (pictures.size() == 2) {
            pictures.at(0)->setVisible(!current);
            pictures.at(1)->setVisible(current);
        }
    }
}

// The strip is looked up by tag on each call and no pointer is kept. The result is null before the
// editor is built or once the contents have been emptied, and callers check for it.
engine::Node* MenuState_Chara_TeamEdit::strip() const {
    engine::Node* contents = mMenuScene->getContentsSprite();
    engine::Node* editor = contents != nullptr ? contents->getChildByTag(kEditorTag) : nullptr;
    return editor != nullptr ? editor->getChildByTag(kStripTag) : nullptr;
}

engine::Node* MenuState_Chara_TeamEdit::panelOf(int team) const {
    engine::Node* pages = strip();
    engine::Node* page = pages != nullptr ? pages->getChildByTag(team) : nullptr;
    return page != nullptr ? page->getChildByTag(kPanelTag) : nullptr;
}

TeamData* MenuState_Chara_TeamEdit::selectedTeam() const {
    return UserData::getInstance().getSelectedTeam();
}

int MenuState_Chara_TeamEdit::positionOf(int teamID) const {
    return UserData::teamPosition(mTeamIDs, teamID);
}

int MenuState_Chara_TeamEdit::selectedPosition() const {
    return positionOf(UserData::getInstance().getSelectedTeamIndex());
}

// teamID should be the team in use: cost and HP go to the page of teamID, but setSTValue writes to
// the page of the team in use. With different teams the values would land on two pages.
void MenuState_Chara_TeamEdit::showValues(int teamID) {
    const MenuTeamValues values = MenuTeamValues::of(UserData::getInstance().getTeam(teamID));
    // A position of -1 becomes a huge index and fails the range check, so an unknown team changes
    // no name window.
    const size_t page = static_cast<size_t>(positionOf(teamID));
    if (page < mTeamNameWindows.size() && mTeamNameWindows[page] != nullptr) {
        mTeamNameWindows[page]->setTeamCost(values.costText(UserData::getInstance().getMaxCost()));
        mTeamNameWindows[page]->setTeamHP(std::to_string(values.hp));
    }
    for (int row = 0; row < MenuTeamValues::kElementCount; ++row)
        setSTValue(row, std::to_string(values.st[row]));
}
