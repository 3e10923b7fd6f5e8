/*
 * Gives list screens their shared touch handling, scroll bar and remembered scroll position. A
 * press runs from onTouchBegan through pressListCell, which finds the cell, deals with the title
 * bar and stores the cell's tag in mTouchedIndex; touchedCellUnder later checks a touch against
 * that cell. afterFunc saves the offset under the scene's state, and setScrollBarWithTitle
 * restores it on a later visit. The list is looked up by tag each time, so no pointer to it is
 * kept.
 */
#include "menu/MenuStateBase_ScrollView.h"

#include "app/GameManager.h"
#include "engine/Touch.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "ui/MyScrollView.h"

#include <optional>

namespace {

constexpr int kScrollBarTag = 2;

}  // namespace

bool MenuStateBase_ScrollView::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    mTouchedIndex = -1;
    mFirstBuiltIndex = -1;
    mLastBuiltIndex = -1;
    return true;
}

MyScrollView* MenuStateBase_ScrollView::scrollView() const {
    engine::Node* contents = mMenuScene != nullptr ? mMenuScene->getContentsSprite() : nullptr;
    return contents != nullptr
               ? dynamic_cast<MyScrollView*>(contents->getChildByTag(MenuScene::kScrollViewTag))
               : nullptr;
}

// Gives the pressed cell only while the touch is still inside it, and null once the finger has
// slid off. The box is in the container's coordinates, so the touch is converted to them first.
engine::Node* MenuStateBase_ScrollView::touchedCellUnder(engine::Touch* touch) const {
    MyScrollView* view = mTouchedIndex >= 0 ? scrollView() : nullptr;
    if (view == nullptr)
        return nullptr;
    engine::Node* container = view->getContainer();
    engine::Node* cell = container->getChildByTag(mTouchedIndex);
    if (cell == nullptr ||
        !cell->getBoundingBox().containsPoint(container->convertToNodeSpace(touch->getLocation())))
        return nullptr;
    return cell;
}

void MenuStateBase_ScrollView::afterFunc() {
    if (MyScrollView* view = scrollView())
        GameManager::getInstance().setScrollPosition(mMenuScene->getState(),
                                                     view->getContentOffset());
}

// Tests the height alone, not x. The lower edge belongs to the view and the upper one does not.
MyScrollView* MenuStateBase_ScrollView::listUnder(const engine::Vec2& point) const {
    MyScrollView* view = scrollView();
    if (view == nullptr || !view->isTouchEnabled())
        return nullptr;
    const engine::Size viewSize = view->getViewSize();
    const float viewTop = view->convertToWorldSpace(engine::Vec2(viewSize.width, viewSize.height)).y;
    const float viewBottom = view->convertToWorldSpace(engine::Vec2::ZERO).y;
    return point.y >= viewTop || point.y < viewBottom ? nullptr : view;
}

// Handles a press on a cell that lies partly beneath the title bar: the list scrolls and true
// tells the caller that the press is used up. The contents node is not checked, so a list must
// have been found first.
bool MenuStateBase_ScrollView::scrollFromUnderTitleBar(MyScrollView* view, engine::Node* node,
                                                       const engine::Vec2& point) {
    engine::Node* titleBar = mMenuScene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    if (titleBar == nullptr)
        return false;
    // The bar's lower edge: its own origin (its node space starts at its bottom-left corner).
    const float barBottom = titleBar->convertToWorldSpace(engine::Vec2::ZERO).y;
    if (point.y < barBottom)
        return false;
    const float anchorY = node->convertToWorldSpace(node->getAnchorPointInPoints()).y;
    // Brings the cell's anchor to the bar's lower edge: with the anchor at 900 and the edge at
    // 860, the offset drops by 40.
    view->setContentOffset(view->getContentOffset() - engine::Vec2(0, anchorY - barBottom), true);
    return true;
}

bool MenuStateBase_ScrollView::pressListCell(
    engine::Touch* touch, const CellHit& hit,
    const std::function<bool(engine::Node* cell)>& accept) {
    const engine::Vec2 point = touch->getLocation();
    MyScrollView* view = listUnder(point);
    if (view == nullptr)
        return false;
    engine::Node* container = view->getContainer();
    engine::Node* cell = hit(container, container->convertToNodeSpace(point));
    // Tested before accept, so a cell that would be refused can still be scrolled out from under
    // the bar.
    if (cell == nullptr || scrollFromUnderTitleBar(view, cell, point))
        return false;
    if (accept && !accept(cell))
        return false;
    // Stored only for a claimed press. The tag doubles as the cell's index, by which
    // touchedCellUnder finds it again.
    mTouchedIndex = cell->getTag();
    return true;
}

bool MenuStateBase_ScrollView::onTouchBegan(engine::Touch* touch) {
    const auto builtCellAt = [this](engine::Node* container,
                                    const engine::Vec2& point) -> engine::Node* {
        // Walks the tags upwards from the first built cell and stops at the first tag without a
        // node, so built cells must be numbered without gaps. A bound of -1 is open: with both at
        // -1 the walk starts at 0 and runs to the first missing tag.
        for (int index = mFirstBuiltIndex < 0 ? 0 : mFirstBuiltIndex;; ++index) {
            if (mLastBuiltIndex != -1 && index > mLastBuiltIndex)
                return nullptr;
            engine::Node* cell = container->getChildByTag(index);
            if (cell == nullptr || cell->getBoundingBox().containsPoint(point))
                return cell;
        }
    };
    return pressListCell(touch, builtCellAt, [](engine::Node* cell) {
        // Cells of other types are accepted as they are; a MenuCharaSprite must also be touchable.
        auto* icon = dynamic_cast<MenuCharaSprite*>(cell);
        return icon == nullptr || icon->getTouchable();
    });
}

void MenuStateBase_ScrollView::setScrollBar(MyScrollView* view, float x, float top, float bottom) {
    setScrollBarWithTitle(view, x, top, bottom, 0);
}

// Call it once the list is filled and stands at its top, because the offset found here is recorded
// as the start and limits the restored position.
void MenuStateBase_ScrollView::setScrollBarWithTitle(MyScrollView* view, float x, float top,
                                                     float bottom, float titleHeight) {
    engine::Node* contents = mMenuScene->getContentsSprite();
    if (!view->scrollBarIsRequired()) {
        view->setBounceable(false);
    } else {
        const float trackHeight = view->getViewSize().height - top - bottom;
        engine::ui::Scale9Sprite* track = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000101_08.png", engine::Rect(4, 4, 8, 16));
        engine::ui::Scale9Sprite* slider = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000101_09.png", engine::Rect(0, 4, 8, 8));
        // Track and slider are added together or not at all.
        if (track != nullptr && slider != nullptr) {
            track->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
            track->setCascadeOpacityEnabled(true);
            track->setContentSize(engine::Size(16, trackHeight));
            track->setPosition(x, -top - titleHeight);
            track->setTag(kScrollBarTag);
            contents->addChild(track);

            // Leaves 4 free at both ends of the track; across, 4 + 8 + 4 makes up its width of 16.
            view->setSlider(slider, 4, trackHeight - 4, 4);
            slider->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
            slider->setColor(engine::Color3B::WHITE);
            slider->setContentSize(engine::Size(8, static_cast<float>(view->getSliderHeight())));
            slider->setPosition(4, trackHeight - 4);
            track->addChild(slider);
        }
    }

    GameManager& manager = GameManager::getInstance();
    const MenuState state = mMenuScene->getState();
    const engine::Vec2 start = view->getContentOffset();
    manager.setFirstContainerPos(state, view->getContainer()->getPosition());
    manager.setFirstOffset(state, start);

    std::optional<engine::Vec2> remembered = manager.getScrollPosition(state);
    if (!remembered)
        return;
    // Within the list's range: no further down than its end (0), no further up than its top
    // (the start offset).
    const float stored = remembered->y;
    // With a start of -500, a stored 20 becomes 0, -600 becomes -500 and -200 stays. This matters
    // when the list has become shorter since the offset was saved.
    if (stored >= 0)
        remembered->y = 0;
    if (start.y >= stored)
        remembered->y = start.y;
    // Written back so that the manager holds the limited value too.
    manager.setScrollPosition(state, *remembered);
    view->setContentOffset(*remembered, false);
}
