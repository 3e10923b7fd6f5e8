// The view side of the character lists: the scroll view, the window of built cells, their
// markers and blink, the sort button with its rebuild, and the count window.
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"

#include "app/SoundManager.h"
#include "data/CellPosition.h"
#include "data/CharaData.h"
#include "data/FriendData.h"
#include "data/StockSkillData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/SpriteUtils.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaCellMarkers.h"
#include "menu/chara_view/MenuCharaGridLayout.h"
#include "menu/chara_view/MenuCharaSortButton.h"
#include "menu/chara_view/MenuCharaSortWindow.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuFriendWindow.h"
#include "ui/MyButton2.h"
#include "ui/MyScrollView.h"

#include <cstdio>

namespace {

using Mode = int32_t;
using SortType = MenuCharaSortData::Type;

// This mode and the next are compared with mMode as a whole, so a mode that carries further bits
// does not match.
constexpr Mode kHelperList = 0x80;
constexpr Mode kMaterialSelection = 0x38;
constexpr int kSelectionPanelTag = 13;
constexpr float kViewWidth = 640;
constexpr float kBarX = 648;
constexpr float kBarTop = 80;
constexpr float kSortButtonGap = 16;
constexpr int kSortButtonZ = 10;
constexpr float kHolderX = 352;
constexpr float kMarkerLabelOffset = 20;
constexpr float kCountWindowX = 534;
constexpr float kCountWindowY = 14;
constexpr float kSelectionPanelRoom = 144;
// showBlink() finds the nodes to fade by these two names, and they must be direct children of a
// cell.
const char* const kMarkerName = "marker";
const char* const kNewBadgeName = "newBadge";
const char* const kAppendBoxName = "appendBox";
const char* const kOrderBadgeName = "multipleSelect";

engine::Label* markerLabel(const std::string& key, float fontSize) {
    engine::Label* label = engine::Label::createWithTTF(
        vlt::LocalizeString::getInstance()->get(key), "scmarugo.ttf", fontSize);
    label->enableOutline(engine::Color4B::BLACK, 3);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return label;
}

// Null is accepted, because the cast of a null node is null; a node that is not a widget is
// ignored too. Callers can thus pass the result of a child lookup directly.
void setTouchEnabledIfPresent(engine::Node* node, bool enabled) {
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node))
        widget->setTouchEnabled(enabled);
}

}  // namespace

engine::Node* MenuStateBase_CharaScrollView::contents() const {
    return mMenuScene->getContentsSprite();
}

// Null until the list has a scroll view. showBlink() and builtCell() allow for that, while the
// cell-building methods rely on the view being there.
engine::Node* MenuStateBase_CharaScrollView::scrollContent() const {
    MyScrollView* view = scrollView();
    return view != nullptr ? view->getContainer() : nullptr;
}

// Without a title bar this is an empty rectangle, so the list is laid out as if the bar's lower
// edge were at 0.
engine::Rect MenuStateBase_CharaScrollView::titleBarBox() const {
    engine::Node* bar = contents()->getChildByTag(MenuScene::kTitleBarTag);
    return bar != nullptr ? bar->getBoundingBox() : engine::Rect();
}

// The title bar is added after the contents are cleared, or it would be removed with them. The
// list built afterwards takes its top inset and the sort button's place from that bar.
void MenuStateBase_CharaScrollView::initListScreen(const std::string& title) {
    mMenuScene->setHeaderState(MenuScene::HeaderState::Sub, true);
    mMenuScene->setFooterState(MenuScene::FooterState::Sub, true);
    contents()->removeAllChildren();
    mMenuScene->createAndAddTitleWindow(title);
}

void MenuStateBase_CharaScrollView::goBack() {
    // Takes one sort window per call; the screen itself is left when no window was open to close.
    if (mMenuScene->closeSortWindow()) {
        SoundManager::getInstance().playEffect("mn_m01");
        return;
    }
    MenuStateBase::goBack();
}

bool MenuStateBase_CharaScrollView::onTouchBegan(engine::Touch* touch) {
    // The sort windows let touches through to the list below them.
    if (contents()->getChildByTag(MenuScene::kSortWindowHolderTag) != nullptr)
        return false;
    return MenuStateBase_ScrollView::onTouchBegan(touch);
}

// The steps depend on each other: the mode and sort settings decide the entries, the number of
// entries decides the content height, and the height decides where cells go. The blink values must
// also be set before the scroll view is added, since new markers start with the current opacity.
void MenuStateBase_CharaScrollView::setCharaScrollView(int mode,
                                                       const std::function<bool(int)>& filter) {
    mMode = mode;
    mFilter = filter;
    mPictureBook = false;
    // A newly opened list chooses its helpers afresh; rebuildAfterSort() sets the flag for later
    // sorts.
    mReuseHelperSortData = false;
    mHasBoxExtensionCell = false;
    const bool friendList = MenuCharaGridLayout::isFriendList(mode);
    // Set before loadData(), so that the settings are loaded with friend mode already on.
    if (friendList)
        mSortData.setFriendMode(true);
    mSortData.loadData();
    generateCharaScrollViewData(filter);
    const int count = static_cast<int>(mCharaScrollViewData.size());

    mBlinkOpacity = 255;
    mBlinkDirection = 1;
    mBlinkStep = 4;
    mBlinkHold = 30;
    // The task hangs on the contents node, which belongs to the menu scene and can outlast this
    // object. The captured flag is tested before any member is touched.
    std::shared_ptr<bool> alive = mAlive;
    contents()->addChild(vlt::Task::create([this, alive](vlt::Task*, float) {
        if (!*alive)
            return;
        MenuCharaGridLayout::stepBlink(mBlinkOpacity, mBlinkDirection, mBlinkStep, mBlinkHold);
        showBlink();
    }));

    const engine::Rect title = titleBarBox();
    mTopInset = MenuCharaGridLayout::topInset(title.getMinY());
    const float bottom = MenuCharaGridLayout::bottomInset(mode);
    mContentHeight = MenuCharaGridLayout::contentHeight(mode, count, mTopInset, bottom);
    addScrollView(bottom);

    // A list of friend requests has no sort button, so it keeps the order made from the loaded
    // settings.
    if ((mode & CharaScrollViewMode::FriendRequests) != 0) {
        addRefuseAllButton();
    } else {
        addSortButton();
    }
    if ((mode & (CharaScrollViewMode::Helpers | CharaScrollViewMode::FriendRequests)) == 0)
        addCountWindow();
}

// Children of the contents node use y from -height at its bottom to 0 at its top, which is why the
// view is placed at -height.
void MenuStateBase_CharaScrollView::addScrollView(float bottom) {
    const float height = contents()->getContentSize().height;
    engine::Node* content = engine::Node::create();
    content->setCascadeOpacityEnabled(true);
    content->setContentSize(engine::Size(kViewWidth, mContentHeight));
    MyScrollView* view =
        MyScrollView::create(engine::Size(kViewWidth, height), content, MyScrollView::VERTICAL);
    setScrollBar(view, kBarX, kBarTop, bottom);
    view->setCascadeOpacityEnabled(true);
    view->setPosition(0, -height);
    view->setTag(MenuScene::kScrollViewTag);
    contents()->addChild(view);
    // Kept as the start position that rebuildAfterSort() returns to.
    mFirstOffset = view->getContentOffset();

    // -1 tells updateCellWindow() that no cell exists yet. The extras are pointers to nodes of an
    // earlier content, so they are dropped without being used.
    mFirstBuiltIndex = -1;
    mLastBuiltIndex = -1;
    mCellExtras.clear();
    updateCellWindowFromOffset();
    mFirstWindow = {mFirstBuiltIndex, mLastBuiltIndex};
    std::shared_ptr<bool> alive = mAlive;
    // Attached after the first window is built and recorded. Scrolling also drops the touched
    // cell, so a drag does not end as a choice of the cell it began on.
    view->setDidScrollCallback([this, alive](MyScrollView*) {
        if (!*alive || mRebuilding)
            return;
        mTouchedIndex = -1;
        updateCellWindowFromOffset();
    });
}

void MenuStateBase_CharaScrollView::updateCellWindowFromOffset() {
    MyScrollView* view = scrollView();
    if (view == nullptr)
        return;
    const float viewHeight = view->getViewSize().height;
    // The distance scrolled down from the top of the list. With a content of 2000 and a view of
    // 800, an offset of -1200 gives 0 and an offset of -1000 gives 200.
    const float scrolled = mContentHeight + view->getContentOffset().y - viewHeight;
    // The picture book is laid out as a grid whatever its mode value.
    const bool friendList = !mPictureBook && MenuCharaGridLayout::isFriendList(mMode);
    const auto [first, last] = MenuCharaGridLayout::window(
        friendList, scrolled, viewHeight, static_cast<int>(mCharaScrollViewData.size()));
    updateCellWindow(first, last);
}

// Cells present in both the old and the new window are left untouched: going from 0-14 to 3-17
// removes 0-2 and builds 15-17. An empty window is held as last below first, for which neither
// loop runs.
void MenuStateBase_CharaScrollView::updateCellWindow(int first, int last) {
    if (mFirstBuiltIndex == -1) {
        for (int i = first; i <= last; ++i)
            buildCell(i);
    } else {
        for (int i = mFirstBuiltIndex; i <= mLastBuiltIndex; ++i) {
            if (i < first || i > last)
                removeCell(i);
        }
        for (int i = first; i <= last; ++i) {
            if (i < mFirstBuiltIndex || i > mLastBuiltIndex)
                buildCell(i);
        }
    }
    mFirstBuiltIndex = first;
    mLastBuiltIndex = last;
}

// Extras are siblings of the cell in the content, not its children, so removing the cell does not
// take them along.
void MenuStateBase_CharaScrollView::removeCell(int index) {
    engine::Node* content = scrollContent();
    content->removeChildByTag(index);
    const auto extras = mCellExtras.find(index);
    if (extras == mCellExtras.end())
        return;
    for (engine::Node* node : extras->second)
        node->removeFromParent();
    mCellExtras.erase(extras);
}

// Adds the cell of one entry, or nothing when the entry has no showable record. A position in the
// built window may therefore have no node.
void MenuStateBase_CharaScrollView::buildCell(int index) {
    // The window restored after a sort can reach past the end of a list that has become shorter.
    if (index < 0 || index >= static_cast<int>(mCharaScrollViewData.size()))
        return;
    if (mPictureBook) {
        buildPictureBookCell(index);
        return;
    }
    const CharaScrollViewData& entry = mCharaScrollViewData[index];
    const bool friendList = MenuCharaGridLayout::isFriendList(mMode);
    if (!friendList && entry.mIndex == -1) {
        buildBoxExtensionCell(index);
        return;
    }
    UserData& user = UserData::getInstance();
    // Records are read from the live user data, whose lists may have changed since the entries
    // were made, so the position is checked again.
    if (entry.mIndex < 0 || entry.mIndex >= user.getCharaCount(entry.mOwnerType))
        return;
    CharaData* record = user.getChara(entry.mIndex, entry.mOwnerType);
    const engine::Vec2 position =
        MenuCharaGridLayout::cellPosition(friendList, index, mContentHeight, mTopInset);
    engine::Node* cell = nullptr;
    if (mMode == kHelperList) {
        // Friend info is shown for friends and left out for guests.
        cell = MenuFriendWindow::create(record, entry.mOwnerType == CharaOwnerType::Friend);
    } else if (friendList) {
        const auto* friendRecord = dynamic_cast<FriendData*>(record);
        if (entry.mOwnerType != CharaOwnerType::Friend || friendRecord == nullptr)
            return;
        // The accepted state is read again as well: a record that no longer fits the list's mode
        // gets no cell.
        const bool friends = (mMode & CharaScrollViewMode::Friends) != 0;
        const bool requests = (mMode & CharaScrollViewMode::FriendRequests) != 0;
        const bool accepted = friendRecord->getAccepted();
        if (!((friends && accepted) || (requests && !accepted)))
            return;
        cell = MenuFriendWindow::create(record, friends);
    } else {
        cell = MenuCharaSprite::create(record, MenuCharaSprite::Type::Normal);
    }
    if (cell == nullptr)
        return;
    // cellPosition() gives the top centre of a cell, so the anchor has to match it.
    cell->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    cell->setPosition(position);
    // The tag is the entry's position, by which removeCell() and builtCell() find the cell.
    // Position and tag are set before addMarkers(), because addOrderBadge() reads both.
    cell->setTag(index);
    scrollContent()->addChild(cell);
    if (!friendList)
        addMarkers(cell, entry, record);
}

void MenuStateBase_CharaScrollView::buildBoxExtensionCell(int index) {
    // Set when the cell is built, not when the entry is made, and not cleared when the cell
    // scrolls away. onSortButton() copes with a button that is no longer there.
    mHasBoxExtensionCell = true;
    // Half a cell height below the top centre is the middle of the cell.
    const engine::Vec2 centre =
        MenuCharaGridLayout::cellPosition(false, index, mContentHeight, mTopInset) -
        engine::Vec2(0, MenuCharaGridLayout::kGridCellHeight / 2);
    engine::Node* content = scrollContent();

    // A missing frame leaves the button out; the label still names the cell.
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("mui000101_02.png") !=
        nullptr) {
        MyButton2* button = MyButton2::create();
        button->loadTextureNormal("mui000101_02.png", engine::ui::Widget::TextureResType::PLIST);
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        button->setScale9Enabled(true);
        button->setCapInsets(engine::Rect(17, 17, 6, 6));
        button->setCascadeOpacityEnabled(true);
        button->setContentSize(engine::Size(140, 124));
        button->setPosition(centre);
        button->setZoomScale(0);
        button->setName(kAppendBoxName);
        std::shared_ptr<bool> alive = mAlive;
        button->addClickEventListener([this, alive](engine::Ref*) {
            if (!*alive)
                return;
            SoundManager::getInstance().playEffect("mn_m00");
            mMenuScene->changeState(MenuStateHistory::Push, MenuState::Shop_Box);
        });
        content->addChild(button);
        // The button is listed as an extra because the label below carries the cell's tag;
        // removeCell() then removes both.
        mCellExtras[index].push_back(button);
    }

    engine::Label* label = engine::Label::createWithTTF(
        vlt::LocalizeString::getInstance()->get("menu/state/append_box"), "scmarugo.ttf", 26);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(centre);
    label->setTag(index);
    content->addChild(label);
}

// Gathers the facts about the record, the team and the selection, lets
// MenuCharaCellMarkers::decide() choose, and draws the result on the icon.
void MenuStateBase_CharaScrollView::addMarkers(engine::Node* icon, const CharaScrollViewData& entry,
                                               CharaData* record) {
    UserData& user = UserData::getInstance();
    // -1 when no team cell is selected (every grid but the team editor's character select).
    const int32_t selectedPos = mMenuScene->getSelectedCharaPos();
    TeamData* team = user.getSelectedTeam();
    // The position is range-checked before a CellPosition is made from it. Without a team or a
    // selected cell the type is Empty, so the uses of team further down are reached only when it
    // is not null.
    const TeamData::Type cellType =
        team != nullptr && selectedPos >= 0 && selectedPos < TeamData::kCellCount
            ? team->getType(CellPosition(selectedPos))
            : TeamData::Type::Empty;

    MenuCharaCellMarkers::Facts facts;
    facts.mode = mMode;
    facts.inUse = entry.mInUse;
    facts.selectOrder = entry.mSelectOrder;
    // The scene's selected index is compared for the player's own records alone, as the same
    // number can also be a position in another owner's list.
    facts.selectedRecord = entry.mOwnerType == CharaOwnerType::Player &&
                           entry.mIndex == mMenuScene->getSelectedCharaIndex();
    facts.selectedCellFilled = cellType != TeamData::Type::Empty;
    facts.cost = record->getCost();
    facts.lv = record->getLv();
    facts.maxLv = record->getMaxLv();
    facts.stockSkillLv = record->getStockSkillLv();
    const StockSkillData* stockSkill = record->getStockSkillData();
    facts.stockSkillMaxLv = stockSkill != nullptr ? stockSkill->getStockSkillMaxLv() : 0;
    facts.isNew = record->getIsNew();
    facts.locked = record->getLockFlag();
    facts.selectedCount = static_cast<int32_t>(mMenuScene->getCharaMultipleSelectData().size());

    // The cost state goes into decide() and is written back to the members afterwards, so cells
    // built later start from the result of this one.
    MenuCharaCellMarkers::TeamCost cost;
    cost.teamCost = mTeamCost;
    cost.maxCost = user.getMaxCost();
    cost.adjusted = mTeamCostAdjusted;
    cost.editedCellHoldsMember =
        cellType == TeamData::Type::Leader || cellType == TeamData::Type::Member;
    CharaData* edited = cost.editedCellHoldsMember ? team->getChara(selectedPos) : nullptr;
    cost.editedCellCost = edited != nullptr ? edited->getCost() : 0;

    const MenuCharaCellMarkers markers = MenuCharaCellMarkers::decide(facts, cost);
    mTeamCost = cost.teamCost;
    mTeamCostAdjusted = cost.adjusted;

    if (markers.shade != MenuCharaCellMarkers::kPlain) {
        // One value for all three channels, which darkens the icon without tinting it.
        const auto shade = static_cast<uint8_t>(markers.shade);
        icon->setColor(engine::Color3B(shade, shade, shade));
    }
    // The last argument narrows the second of two labels; it has no effect on a marker with a
    // single label.
    for (const MenuCharaCellMarkers::Marker marker : markers.markers) {
        switch (marker) {
            case MenuCharaCellMarkers::Marker::OverCost:
                addMarker(icon, {"menu/state/cost", "menu/state/over"}, 26, 1);
                break;
            case MenuCharaCellMarkers::Marker::LevelMax:
                addMarker(icon, {"menu/state/stock_skill", "menu/state/level_max"}, 28, 0.8f);
                break;
            case MenuCharaCellMarkers::Marker::NowUsing:
                addMarker(icon, {"menu/state/now_using"}, 30, 1);
                break;
            case MenuCharaCellMarkers::Marker::NowSelect:
                addMarker(icon, {"menu/state/now_select"}, 30, 1);
                break;
            case MenuCharaCellMarkers::Marker::Lock:
                addMarker(icon, {"menu/state/lock"}, 30, 1);
                break;
        }
    }
    const engine::Size size = icon->getContentSize();
    if (markers.newBadge) {
        // A missing picture leaves the badge out.
        if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("mui000101_13.png")) {
            badge->setCascadeOpacityEnabled(true);
            badge->setContentSize(engine::Size(74, 27));
            badge->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
            badge->setPosition(size.width, size.height);
            // Starts at the current blink value, so a badge scrolled into view fades in step with
            // the others.
            badge->setOpacity(static_cast<uint8_t>(mBlinkOpacity));
            badge->setName(kNewBadgeName);
            icon->addChild(badge);
        }
    }
    if (markers.orderBadge != 0)
        addOrderBadge(icon, markers.orderBadge);
}

// The cell must already have its position, size and tag. The badge is added to the content beside
// the cell and is listed under the cell's tag, which makes removeCell() remove it.
void MenuStateBase_CharaScrollView::addOrderBadge(engine::Node* cell, int32_t number) {
    char frame[32];
    // Number 3 gives "mui020001_03.png". The buffer holds the name for any 32-bit number.
    std::snprintf(frame, sizeof frame, "mui020001_%02d.png", number);
    // A missing picture leaves the badge out.
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(frame);
    if (badge == nullptr)
        return;
    badge->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The cell is anchored at its top centre, so going down by its full height would reach its
    // lower edge;
    badge->setPosition(cell->getPosition() - engine::Vec2(0, cell->getContentSize().height / 2));
    badge->setName(kOrderBadgeName);
    scrollContent()->addChild(badge);
    mCellExtras[cell->getTag()].push_back(badge);
}

// The box-extension button can be in the same lists, so entries are picked by name. erase()
// returns the next element, hence the loop advances by hand only for nodes it keeps.
void MenuStateBase_CharaScrollView::removeOrderBadges() {
    for (auto& [index, extras] : mCellExtras) {
        for (auto node = extras.begin(); node != extras.end();) {
            if ((*node)->getName() == kOrderBadgeName) {
                (*node)->removeFromParent();
                node = extras.erase(node);
            } else {
                ++node;
            }
        }
    }
}

// Null is also possible inside the window, when buildCell() found no showable record. For the
// box-extension entry the node returned is its label.
engine::Node* MenuStateBase_CharaScrollView::builtCell(int position) const {
    if (mFirstBuiltIndex < 0 || position < mFirstBuiltIndex || position > mLastBuiltIndex)
        return nullptr;
    engine::Node* content = scrollContent();
    return content != nullptr ? content->getChildByTag(position) : nullptr;
}

// The box-extension entry counts as touched too and writes -1 as the record index, so callers that
// list it have to tell it apart.
bool MenuStateBase_CharaScrollView::selectTouchedCell() {
    const CharaScrollViewData* entry = touchedEntry();
    if (entry == nullptr)
        return false;
    mMenuScene->setSelectedCharaIndex(entry->mIndex);
    mMenuScene->setSelectedCharaOwnerType(entry->mOwnerType);
    return true;
}

void MenuStateBase_CharaScrollView::addMarker(engine::Node* icon,
                                              const std::vector<const char*>& keys, float fontSize,
                                              float scaleX) {
    engine::Sprite* marker = engine::Sprite::create();
    // An empty rectangle makes the marker a bare container; its origin lies at the icon's centre,
    // and the labels are placed relative to it.
    marker->setTextureRect(engine::Rect(0, 0, 0, 0));
    marker->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    marker->setCascadeOpacityEnabled(true);
    // Keeps colour from passing through to the labels, so they stay bright on a shaded icon.
    marker->setCascadeColorEnabled(false);
    marker->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    marker->setName(kMarkerName);
    // One label at the centre, or two: the first 20 up, the second 20 down (and narrowed).
    for (size_t k = 0; k < keys.size(); ++k) {
        engine::Label* label = markerLabel(keys[k], fontSize);
        if (keys.size() == 2) {
            label->setPositionY(k == 0 ? kMarkerLabelOffset : -kMarkerLabelOffset);
            if (k == 1)
                label->setScaleX(scaleX);
        }
        label->setOpacity(static_cast<uint8_t>(mBlinkOpacity));
        marker->addChild(label);
    }
    icon->addChild(marker);
}

// Walks two levels, the content's children and their children, and goes by node name. For a marker
// the labels are set one by one, the same nodes that addMarker() gave their first opacity.
void MenuStateBase_CharaScrollView::showBlink() {
    // The blink task can run while there is no scroll view.
    engine::Node* content = scrollContent();
    if (content == nullptr)
        return;
    const auto opacity = static_cast<uint8_t>(mBlinkOpacity);
    for (engine::Node* cell : content->getChildren()) {
        for (engine::Node* child : cell->getChildren()) {
            if (child->getName() == kMarkerName) {
                for (engine::Node* label : child->getChildren())
                    label->setOpacity(opacity);
            } else if (child->getName() == kNewBadgeName) {
                child->setOpacity(opacity);
            }
        }
    }
}

void MenuStateBase_CharaScrollView::addSortButton() {
    mSortButton = MenuCharaSortButton::create(mSortData.getType());
    const engine::Rect title = titleBarBox();
    mSortButton->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // To the right of the title bar with a gap of 16, both lower edges level.
    mSortButton->setPosition(title.getMinX() + title.size.width + kSortButtonGap, title.getMinY());
    std::shared_ptr<bool> alive = mAlive;
    mSortButton->addClickEventListener([this, alive](engine::Ref*) {
        if (*alive)
            onSortButton();
    });
    contents()->addChild(mSortButton, kSortButtonZ);
}

// Works as a toggle. Opening locks the list and the buttons around it, and rebuildAfterSort()
// unlocks them when the window closes.
void MenuStateBase_CharaScrollView::onSortButton() {
    SoundManager& sound = SoundManager::getInstance();
    if (contents()->getChildByTag(MenuScene::kSortWindowHolderTag) != nullptr) {
        sound.playEffect("mn_m01");
        // One call closes one window, so the loop runs until none is left, including any opened on
        // top of the first.
        while (mMenuScene->closeSortWindow()) {
        }
        return;
    }
    sound.playEffect("mn_m00");
    MyScrollView* view = scrollView();
    view->stopScroll();
    view->setTouchEnabled(false);
    // The button is not enabled again later: the rebuild discards it and makes a new one when its
    // cell is built.
    if (mHasBoxExtensionCell)
        setTouchEnabledIfPresent(scrollContent()->getChildByName(kAppendBoxName), false);
    engine::Node* panel = contents()->getChildByTag(kSelectionPanelTag);
    if (mMode == kMaterialSelection && panel != nullptr) {
        setTouchEnabledIfPresent(panel->getChildByName("leftButton"), false);
        setTouchEnabledIfPresent(panel->getChildByName("rightButton"), false);
    }

    engine::Node* holder = engine::Node::create();
    holder->setCascadeOpacityEnabled(true);
    holder->setTag(MenuScene::kSortWindowHolderTag);
    // Halfway between the title bar's lower edge and the bottom of the view: with the title at -80
    // and the view at -800 the holder is at -440.
    holder->setPosition(kHolderX, (titleBarBox().getMinY() + view->getPositionY()) / 2);
    contents()->addChild(holder);

    // Eight types are common to all lists; friend lists add rank, entry and login, the others
    // character order, cost and time of obtaining.
    std::vector<SortType> types = {SortType::Level,  SortType::ElementOrder, SortType::TribeOrder,
                                   SortType::Cursor, SortType::Rarity,       SortType::HP,
                                   SortType::ST,     SortType::Favorite};
    if (MenuCharaGridLayout::isFriendList(mMode)) {
        types.insert(types.end(), {SortType::UserRank, SortType::Entry, SortType::Login});
    } else {
        types.insert(types.end(), {SortType::CharaOrder, SortType::Cost, SortType::Obtained});
    }
    // The window receives a pointer to mSortData and so works on this list's own settings, not on
    // a copy.
    MenuCharaSortWindow* window = MenuCharaSortWindow::create(
        types, &mSortData, MenuCharaSortWindow::Type::Main,
        [this](MenuCharaSortWindow* shown, SortType type) {
            mSortData.setType(type);
            // The callback is copied before it is called, because closing removes the holder and
            // with it the window that stores the original.
            if (const std::function<void()> close = shown->getCloseCallback())
                close();
        });
    if (window == nullptr) {
        engine::log("MenuStateBase_CharaScrollView: no sort window");
        // Undoes the locking above and removes the empty holder, so the list stays usable without
        // a window.
        rebuildAfterSort();
        return;
    }
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    std::shared_ptr<bool> alive = mAlive;
    window->setCloseCallback([this, alive] {
        if (*alive)
            rebuildAfterSort();
    });
    holder->addChild(window);
}

// Keeps the scroll view, its content height and the first window from the original build, and
// replaces the entries and cells. The old cells must be gone before the built range is reset, or
// they would remain in the content with outdated tags.
void MenuStateBase_CharaScrollView::rebuildAfterSort() {
    engine::Node* content = scrollContent();
    content->removeAllChildren();
    // The nodes were just removed with the content's children; keeping the pointers would let
    // removeCell() use them later.
    mCellExtras.clear();
    MyScrollView* view = scrollView();
    // Setting the offset reports a scroll: no window is built from the old order meanwhile.
    mRebuilding = true;
    view->setContentOffset(mFirstOffset, false);
    mRebuilding = false;
    view->setTouchEnabled(true);
    if (mSortButton != nullptr)
        mSortButton->setType(mSortData.getType());
    mSortData.saveData();
    engine::Node* panel = contents()->getChildByTag(kSelectionPanelTag);
    if (mMode == kMaterialSelection && panel != nullptr) {
        setTouchEnabledIfPresent(panel->getChildByName("leftButton"), true);
        setTouchEnabledIfPresent(panel->getChildByName("rightButton"), true);
    }
    // Makes the generation below sort the helpers already offered instead of choosing others.
    if (mMode == kHelperList)
        mReuseHelperSortData = true;
    // The generation recomputes the team cost from the start, so an earlier adjustment no longer
    // holds.
    mTeamCostAdjusted = false;
    mHasBoxExtensionCell = false;
    generateCharaScrollViewData(mFilter);
    // With -1 as the built range, updateCellWindow() builds the whole first window and removes
    // nothing.
    mFirstBuiltIndex = -1;
    mLastBuiltIndex = -1;
    updateCellWindow(mFirstWindow.first, mFirstWindow.second);
    // Comes last, since the window whose callback may have led here is a child of this holder.
    vlt::SpriteUtils::removeFromParent(contents()->getChildByTag(MenuScene::kSortWindowHolderTag));
}

void MenuStateBase_CharaScrollView::addCountWindow() {
    const float height = contents()->getContentSize().height;
    const bool selection = (mMode & CharaScrollViewMode::MultipleSelect) != 0;
    // Counts the listed entries, so a filter lowers the number. The box-extension entry is not a
    // character and is taken off again.
    int entries = static_cast<int>(mCharaScrollViewData.size());
    if ((mMode & CharaScrollViewMode::BoxExtensionCell) != 0)
        --entries;
    UserData& user = UserData::getInstance();
    // Friends are counted against the friend limit, every other list against the size of the
    // character box.
    const int limit =
        (mMode & CharaScrollViewMode::Friends) != 0 ? user.getMaxFriend() : user.getCharaBoxSize();
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", entries, limit);
    addCountWindow(
        engine::Size(132, 52),
        engine::Vec2(kCountWindowX, kCountWindowY - height + (selection ? kSelectionPanelRoom : 0)),
        text, 25);
}

engine::Node* MenuStateBase_CharaScrollView::addCountWindow(const engine::Size& size,
                                                            const engine::Vec2& position,
                                                            const std::string& text,
                                                            float fontSize) {
    // The frame is returned so that a caller can go on working with it; the contents node holds it
    // as a child.
    engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_11.png", engine::Rect(16, 16, 8, 8));
    if (frame == nullptr)
        return nullptr;
    frame->setCascadeOpacityEnabled(true);
    frame->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    frame->setContentSize(size);
    frame->setPosition(position);
    engine::Label* label = engine::Label::createWithTTF(text, "scmarugo.ttf", fontSize);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(size.width / 2, size.height / 2);
    frame->addChild(label);
    contents()->addChild(frame);
    return frame;
}
