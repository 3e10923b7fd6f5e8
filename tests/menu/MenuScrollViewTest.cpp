#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuSceneTest.h"
#include "app/GameManager.h"
#include "engine/Touch.h"
#include "menu/MenuStateTable.h"
#include "menu/MenuStateTemplate_ScrollView.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "ui/MyScrollView.h"

namespace menu_scene_test {
namespace {

using Flag = MenuScene::Flag;

constexpr float kCellHeight = 100;
constexpr float kGap = 10;
constexpr float kStep = kCellHeight + kGap;

// What the list screens of a test build and which cells they hear of.
struct ListScript {
    int count = 50;
    // Index of a cell made as a character icon that takes no taps; -1 none.
    int lockedIcon = -1;
    std::vector<int> built;
    std::vector<int> selected;
};

// A list screen on the template: cells of 600 × 100 with 10 between them; a touch that ends on
// the touched cell selects it.
class ListScreen : public MenuStateTemplate_ScrollView {
public:
    static ListScreen* create(MenuScene* scene, ListScript* script) {
        auto* screen = new ListScreen();
        screen->mScript = script;
        return engine::finishCreate(screen, screen->init(scene));
    }
    using MenuStateTemplate_ScrollView::init;
    bool init(MenuScene* scene) override {
        if (!MenuStateTemplate_ScrollView::init(scene, "list"))
            return false;
        setScrollView(mScript->count, kCellHeight, kGap,
                      [this](engine::Node* container, int index, float topPadding) {
                          mScript->built.push_back(index);
                          engine::Node* cell = engine::Node::create();
                          if (index == mScript->lockedIcon) {
                              MenuCharaSprite* icon =
                                  MenuCharaSprite::create(nullptr, MenuCharaSprite::Type::EmptySlot);
                              icon->setTouchable(false);
                              cell = icon;
                          }
                          cell->setContentSize(engine::Size(600, kCellHeight));
                          cell->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
                          cell->setPosition(20, container->getContentSize().height - topPadding -
                                                    index * kStep);
                          cell->setTag(index);
                          container->addChild(cell);
                      });
        return true;
    }
    void onTouchEnded(engine::Touch* touch) override {
        if (mTouchedIndex < 0)
            return;
        engine::Node* container = scrollView()->getContainer();
        engine::Node* cell = container->getChildByTag(mTouchedIndex);
        if (cell != nullptr &&
            cell->getBoundingBox().containsPoint(container->convertToNodeSpace(touch->getLocation())))
            mScript->selected.push_back(mTouchedIndex);
    }
    using MenuStateBase_ScrollView::scrollView;

private:
    ListScript* mScript = nullptr;
};

class MenuScrollViewTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        script(MenuState::Home);
        for (MenuState number : {MenuState::Home_GiftBox, MenuState::Home_Mission}) {
            MenuStateTable::getInstance().add(number, [this, number](MenuScene* scene) {
                return ListScreen::create(scene, &lists[number]);
            });
        }
        ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    }
    ListScreen* shown() const { return dynamic_cast<ListScreen*>(menu->getMenuState().get()); }
    MyScrollView* view() const { return shown()->scrollView(); }
    engine::Node* container() const { return view()->getContainer(); }
    std::vector<int> cellTags() const {
        std::vector<int> tags;
        for (engine::Node* cell : container()->getChildren())
            tags.push_back(cell->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    static std::vector<int> range(int first, int last) {
        std::vector<int> indices;
        for (int index = first; index <= last; ++index)
            indices.push_back(index);
        return indices;
    }
    // The offset at which the list is scrolled down by distance from its top.
    engine::Vec2 scrolledBy(float distance) const {
        return engine::Vec2(0, view()->getViewSize().height -
                                   container()->getContentSize().height + distance);
    }

    std::map<MenuState, ListScript> lists;
};

TEST_F(MenuScrollViewTest, BuildsOnlyTheWindowOfCellsAndKeepsItAsTheListScrolls) {
    ListScript& list = lists[MenuState::Home_Mission];
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    const float viewHeight = view()->getViewSize().height;
    const int visible = static_cast<int>(viewHeight / kStep + 2);
    // Below the standard title bar the first cell starts 96 down.
    EXPECT_EQ(container()->getContentSize().height, 50 * kCellHeight + 96 + 49 * kGap + 8);
    EXPECT_EQ(cellTags(), range(0, visible));
    EXPECT_EQ(list.built, range(0, visible));

    // Three steps down: the window moves by one cell.
    list.built.clear();
    view()->setContentOffset(scrolledBy(3 * kStep));
    EXPECT_EQ(cellTags(), range(1, visible + 1));
    EXPECT_EQ(list.built, std::vector<int>{visible + 1});

    // A jump beyond the window: all old cells go and exactly the new window is built.
    list.built.clear();
    view()->setContentOffset(scrolledBy(30 * kStep));
    EXPECT_EQ(cellTags(), range(28, std::min(28 + visible, 49)));
    EXPECT_EQ(list.built, range(28, std::min(28 + visible, 49)));

    // Back up by one cell: it is built again.
    list.built.clear();
    view()->setContentOffset(scrolledBy(29 * kStep));
    EXPECT_EQ(list.built, std::vector<int>{27});
}

TEST_F(MenuScrollViewTest, EmptyListHasNoCellsAndTakesNoTouch) {
    lists[MenuState::Home_Mission].count = 0;
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    EXPECT_EQ(container()->getContentSize().height, 96 + 8 - kGap);
    EXPECT_TRUE(cellTags().empty());
    // Not taller than the view: no bar, no bounce.
    EXPECT_EQ(contents()->getChildByTag(2), nullptr);
    EXPECT_FALSE(view()->isBounceable());
    tap(engine::Vec2(320, 700));
    EXPECT_TRUE(lists[MenuState::Home_Mission].selected.empty());
}

TEST_F(MenuScrollViewTest, TapSelectsTheCellAndADragSelectsNothing) {
    ListScript& list = lists[MenuState::Home_Mission];
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    engine::Node* second = container()->getChildByTag(1);
    tap(centreOf(second));
    EXPECT_EQ(list.selected, std::vector<int>{1});

    const engine::Vec2 start = centreOf(container()->getChildByTag(2));
    touchBegan(start);
    touchMoved(start + engine::Vec2(0, 30));
    touchMoved(start + engine::Vec2(0, 60));
    touchEnded(start + engine::Vec2(0, 60));
    EXPECT_EQ(list.selected, std::vector<int>{1});
}

TEST_F(MenuScrollViewTest, CharacterIconThatTakesNoTapsIsNeverTouched) {
    ListScript& list = lists[MenuState::Home_Mission];
    list.lockedIcon = 0;
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    tap(centreOf(container()->getChildByTag(0)));
    tap(centreOf(container()->getChildByTag(1)));
    EXPECT_EQ(list.selected, std::vector<int>{1});
}

TEST_F(MenuScrollViewTest, TouchOnTheTitleBarOverACellScrollsThatCellBelowTheBar) {
    ListScript& list = lists[MenuState::Home_Mission];
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    view()->setContentOffset(scrolledBy(5 * kStep + 50));
    engine::Node* bar = contents()->getChildByTag(MenuScene::kTitleBarTag);
    const float barBottom = bar->convertToWorldSpace(engine::Vec2::ZERO).y;
    const engine::Vec2 onBar(300, barBottom + 20);
    // The cell under that point, before the list moves.
    engine::Node* covered = nullptr;
    for (engine::Node* cell : container()->getChildren()) {
        if (cell->getBoundingBox().containsPoint(container()->convertToNodeSpace(onBar)))
            covered = cell;
    }
    ASSERT_NE(covered, nullptr);
    tap(onBar);
    runSeconds(0.5f);
    EXPECT_TRUE(list.selected.empty());
    EXPECT_NEAR(covered->convertToWorldSpace(covered->getAnchorPointInPoints()).y, barBottom, 0.5);
}

TEST_F(MenuScrollViewTest, ScrollPositionComesBackWithTheScreenNumberWithinTheListsRange) {
    ListScript& list = lists[MenuState::Home_Mission];
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    view()->setContentOffset(scrolledBy(20 * kStep));
    const engine::Vec2 left = view()->getContentOffset();
    const std::vector<int> cells = cellTags();
    change(MenuStateHistory::Back, MenuState::None);

    list.built.clear();
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    EXPECT_EQ(view()->getContentOffset(), left);
    EXPECT_EQ(cellTags(), cells);
    // The first build already matched the restored window.
    EXPECT_EQ(list.built, cells);
    EXPECT_EQ(GameManager::getInstance().getFirstOffset(MenuState::Home_Mission),
              std::optional<engine::Vec2>(scrolledBy(0)));

    // Left at the end, back with a shorter list: brought to the new end.
    view()->setContentOffset(engine::Vec2(0, 0));
    change(MenuStateHistory::Back, MenuState::None);
    list.count = 20;
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    EXPECT_EQ(view()->getContentOffset().y, 0);

    // Left at the top, back with a longer list: the offset lies within it and stays.
    view()->setContentOffset(scrolledBy(0));
    const engine::Vec2 top20 = view()->getContentOffset();
    change(MenuStateHistory::Back, MenuState::None);
    list.count = 60;
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    EXPECT_EQ(view()->getContentOffset(), top20);
    // Back with a list shorter than that: the offset lay above its top and is brought to it.
    list.count = 10;
    change(MenuStateHistory::Back, MenuState::None);
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    EXPECT_EQ(view()->getContentOffset(), scrolledBy(0));
}

// Three cells, 424 high in a taller view: the list has nowhere to scroll and starts with its top
// at the view's top (a positive offset). A remembered offset above or below puts it back there.
TEST_F(MenuScrollViewTest, ListShorterThanItsViewComesBackAtItsTop) {
    lists[MenuState::Home_Mission].count = 3;
    for (const float remembered : {-100.0f, 0.0f, 100.0f}) {
        SCOPED_TRACE(remembered);
        GameManager::getInstance().setScrollPosition(MenuState::Home_Mission,
                                                     engine::Vec2(0, remembered));
        change(MenuStateHistory::Push, MenuState::Home_Mission);
        ASSERT_EQ(container()->getContentSize().height, 3 * kCellHeight + 96 + 2 * kGap + 8);
        const engine::Vec2 top = scrolledBy(0);
        ASSERT_GT(top.y, 0);
        EXPECT_EQ(GameManager::getInstance().getFirstOffset(MenuState::Home_Mission),
                  std::optional<engine::Vec2>(top));
        EXPECT_EQ(view()->getContentOffset(), top);
        EXPECT_EQ(cellTags(), range(0, 2));
        // The first cell starts 96 below the view's top, 24 below the title bar.
        engine::Node* first = container()->getChildByTag(0);
        EXPECT_EQ(view()->convertToNodeSpace(first->convertToWorldSpace(engine::Vec2(0, 100))).y,
                  view()->getViewSize().height - 96);
        change(MenuStateHistory::Back, MenuState::None);
    }
}

TEST_F(MenuScrollViewTest, GiftBoxListScrollsFurtherAndItsBarEndsHigher) {
    change(MenuStateHistory::Push, MenuState::Home_GiftBox);
    EXPECT_EQ(container()->getContentSize().height, 50 * kCellHeight + 96 + 49 * kGap + 72 + 80);
    engine::Node* track = contents()->getChildByTag(2);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getContentSize().height, view()->getViewSize().height - 80 - 72);
    EXPECT_EQ(track->getPosition(), engine::Vec2(648, -80));
}

TEST_F(MenuScrollViewTest, SameScreenInANewMenuSceneStartsAtTheTop) {
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    view()->setContentOffset(scrolledBy(20 * kStep));
    change(MenuStateHistory::Back, MenuState::None);
    ASSERT_NE(enterMenu(Flag::FromLogin), nullptr);
    change(MenuStateHistory::Push, MenuState::Home_Mission);
    EXPECT_EQ(view()->getContentOffset(), scrolledBy(0));
}

}  // namespace
}  // namespace menu_scene_test
