/*
 * Computes where the parts of the character info and details pages stand, and fills the
 * action-button row. The placement functions are pure arithmetic on sizes and rectangles and touch
 * no node; only the button row creates children. A caller measures its windows first, then feeds
 * the results in.
 */
#include "menu/chara_view/MenuCharaDetailsLayout.h"

#include "engine/Node.h"
#include "ui/MenuStandardButton.h"

float MenuCharaDetailsLayout::infoBodyY(float contentsHeight, float titleBottom,
                                        float windowHeight) {
    // The block is 68 + windowHeight high. With contents 1280, title bottom -100 and window 429
    // the body goes to -938.5, leaving 341.5 free both below the block and above it.
    return -(contentsHeight - titleBottom + kInfoWindowY + windowHeight) / 2;
}

float MenuCharaDetailsLayout::pictureBase(float detailsWindowY, float detailsWindowHeight) {
    return detailsWindowY + detailsWindowHeight - 50;
}

engine::Vec2 MenuCharaDetailsLayout::overlayScale(const engine::Rect& r1) {
    return engine::Vec2(r1.size.width / 66, r1.size.height / 30);
}

engine::Vec2 MenuCharaDetailsLayout::overlayPosition(float pictureBase, const engine::Rect& r0,
                                                     const engine::Rect& r1, float pictureHeight) {
    // Rectangle 1's y is measured downward, so its own height is subtracted as well to reach its
    // bottom edge.
    return engine::Vec2(
        360 - r0.size.width / 2 + r1.origin.x,
        pictureBase + pictureHeight / 2 + r0.size.height / 2 - r1.origin.y - r1.size.height);
}

engine::Rect MenuCharaDetailsLayout::hitRect(const engine::Rect& box, float headerHeight,
                                             float offset, float visibleHeight,
                                             float footerHeight) {
    return engine::Rect(box.getMinX(), box.getMinY() + headerHeight + offset, box.getMaxX(),
                        visibleHeight - footerHeight);
}

void MenuCharaDetailsLayout::addActionButtons(engine::Node* row,
                                              const std::vector<std::string>& labels,
                                              const std::function<void(int)>& onButton, float leftX,
                                              float rightX) {
    const int count = static_cast<int>(labels.size());
    for (int index = 0; index < count; ++index) {
        MenuStandardButton* button = MenuStandardButton::create(labels[index], [onButton, index] {
            // The index is captured by value, so each button keeps its own number after the loop.
            // An empty callback makes the press do nothing.
            if (onButton)
                onButton(index);
        });
        if (button == nullptr)
            continue;
        if (count == 1) {
            button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            button->setPosition(360, 0);
        } else if (count == 2) {
            // Opposite anchors let the pair keep its outer edges whatever the button width.
            button->setAnchorPoint(index == 0 ? engine::Vec2::ANCHOR_BOTTOM_LEFT
                                              : engine::Vec2::ANCHOR_BOTTOM_RIGHT);
            button->setPosition(index == 0 ? leftX : rightX, 0);
        }
        row->addChild(button);
    }
}
