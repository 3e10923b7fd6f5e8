/*
 * Builds a title bar and a long list below it, of which only the cells near the visible part
 * exist. init must run first, because buildList measures the title bar it adds. buildList sizes
 * the container for the whole list and builds the first window of cells; from then on each scroll
 * callback reaches updateWindow, which compares the new window with the built range and removes or
 * builds the difference. Cells are found again by tag, so the builder must tag each with its
 * index, and it must be able to make a cell afresh whenever it returns to the window.
 */
#include "menu/MenuStateTemplate_ScrollView.h"

#include "engine/Log.h"
#include "framework/SpriteUtils.h"
#include "menu/MenuScene.h"
#include "ui/MyScrollView.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr float kTopGap = 24;
constexpr float kBottomMargin = 8;
// The gift box leaves room below its list.
constexpr float kGiftBoxBottomMargin = 72;
constexpr float kGiftBoxExtraHeight = 80;
constexpr float kListWidth = 640;
constexpr float kBarX = 648;
constexpr float kBarTop = 80;

}  // namespace

bool MenuStateTemplate_ScrollView::init(MenuScene* scene, const std::string& title) {
    if (!MenuStateBase_ScrollView::init(scene))
        return false;
    // Emptying comes before the title is added, or the new bar would be removed too.
    scene->getContentsSprite()->removeAllChildren();
    scene->createAndAddTitleWindow(title);
    return true;
}

void MenuStateTemplate_ScrollView::setScrollView(int count, float cellHeight, float gap,
                                                 const CellBuilder& builder) {
    buildList(count, cellHeight, gap, mMenuScene->getState() == MenuState::Home_GiftBox, false,
              builder);
}

void MenuStateTemplate_ScrollView::setScrollViewWithTitle(int count, float cellHeight, float gap,
                                                          float, const CellBuilder& builder) {
    buildList(count, cellHeight, gap, false, true, builder);
}

void MenuStateTemplate_ScrollView::buildList(int count, float cellHeight, float gap,
                                             bool giftBoxMargin, bool withTitle,
                                             const CellBuilder& builder) {
    // windowOf divides by this sum.
    assert(cellHeight + gap > 0);
    engine::Node* contents = mMenuScene->getContentsSprite();
    engine::Node* titleBar = contents->getChildByTag(MenuScene::kTitleBarTag);
    // A list screen without its title bar is a mistake of the screen.
    assert(titleBar != nullptr);
    const float barBottom = titleBar != nullptr ? titleBar->getBoundingBox().getMinY() : 0;
    // Heights below the contents' top are negative here, so a bar ending at -70 gives a padding of
    // 94.
    const float topPadding = kTopGap - barBottom;
    if (withTitle)
        engine::logDebug("topPadding:%d", static_cast<int>(topPadding));

    const float bottomMargin = giftBoxMargin ? kGiftBoxBottomMargin : kBottomMargin;
    // Ten cells of 100 with gaps of 10 and a padding of 94 need 1000 + 94 + 90 + 8 = 1192. The
    // gift box adds 72 + 80 in place of the 8.
    const float containerHeight = count * cellHeight + topPadding + (count - 1) * gap +
                                  bottomMargin + (giftBoxMargin ? kGiftBoxExtraHeight : 0);
    const float contentsHeight = contents->getContentSize().height;

    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    container->setContentSize(engine::Size(kListWidth, containerHeight));
    MyScrollView* view = MyScrollView::create(engine::Size(kListWidth, contentsHeight), container,
                                              MyScrollView::VERTICAL);
    if (withTitle) {
        setScrollBarWithTitle(view, kBarX, kBarTop, kBottomMargin, 0);
    } else {
        setScrollBar(view, kBarX, kBarTop, bottomMargin);
    }
    view->setCascadeOpacityEnabled(true);
    view->setPosition(0, -contentsHeight);
    view->setTag(MenuScene::kScrollViewTag);
    contents->addChild(view);

    const Layout layout{count, cellHeight + gap, topPadding};
    // Taken after the scroll bar call has restored the remembered offset, so the first cells match
    // the place shown.
    const auto [first, last] = windowOf(view, layout);
    for (int index = first; index <= last; ++index)
        builder(container, index, topPadding);
    mFirstBuiltIndex = first;
    mLastBuiltIndex = last;
    // Set after the first build, so that restoring the offset cannot build cells twice. The
    // callback holds copies of layout and builder; a changed count needs a new list.
    view->setDidScrollCallback(
        [this, layout, builder](MyScrollView* scrolled) { updateWindow(scrolled, layout, builder); });
}

std::pair<int, int> MenuStateTemplate_ScrollView::windowOf(const MyScrollView* view,
                                                           const Layout& layout) {
    const float viewHeight = view->getViewSize().height;
    const float containerHeight = view->getContainer()->getContentSize().height;
    // How far the list is scrolled down from its top.
    const float scrolled = containerHeight + view->getContentOffset().y - viewHeight;
    // Starts two steps early and stops at the last cell. With a height of 1192, a view of 600 and
    // a step of 110, the top gives cells 0 to 7 and the bottom (scrolled 592) cells 3 to 9. An
    // empty list gives last = -1, so the loops do nothing.
    const int first = std::max(static_cast<int>(scrolled / layout.step - 2), 0);
    const int visible = static_cast<int>(viewHeight / layout.step + 2);
    const int last = std::min(first + visible, layout.count - 1);
    return {first, last};
}

void MenuStateTemplate_ScrollView::updateWindow(MyScrollView* view, const Layout& layout,
                                                const CellBuilder& builder) {
    mTouchedIndex = -1;
    engine::Node* container = view->getContainer();
    const auto [first, last] = windowOf(view, layout);
    auto build = [&](int index) { builder(container, index, layout.topPadding); };
    auto remove = [container](int index) {
        vlt::SpriteUtils::removeFromParent(container->getChildByTag(index));
    };

    const int oldFirst = mFirstBuiltIndex;
    const int oldLast = mLastBuiltIndex;
    if (oldFirst == -1) {
        for (int index = first; index <= last; ++index)
            build(index);
    } else if (first > oldLast || last < oldFirst) {
        // Disjoint windows: nothing between them is built.
        for (int index = oldFirst; index <= oldLast; ++index)
            remove(index);
        for (int index = first; index <= last; ++index)
            build(index);
    } else {
        // Overlapping windows change only at their ends: from 3-9 to 5-11, cells 3 and 4 go and 11
        // and 10 are built. An unchanged window runs none of the four loops.
        for (int index = oldFirst; index < first; ++index)
            remove(index);
        for (int index = oldLast; index > last; --index)
            remove(index);
        for (int index = first; index < oldFirst; ++index)
            build(index);
        for (int index = last; index > oldLast; --index)
            build(index);
    }
    mFirstBuiltIndex = first;
    mLastBuiltIndex = last;
}
