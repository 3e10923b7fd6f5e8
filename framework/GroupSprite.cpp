/*
 * Packs nodes into a row or a column and grows the group's content size to fit. addSprite places a
 * node by its scaled size, extends the running length in mSize, then realigns the children across
 * the other axis. mSize keeps the exact length, while the cross size lives only in the content
 * size.
 */
#include "framework/GroupSprite.h"

#include <algorithm>
#include <cmath>

namespace vlt {

namespace {

// Relies on the row alignments being numbered up to ROW_BOTTOM and the column ones after it.
bool isRow(GroupSprite::Alignment alignment) {
    return alignment <= GroupSprite::ROW_BOTTOM;
}

// Every node under root at level 0 takes z; depth first, each child before its own subtree.
void giveLevel(engine::Node* root, float globalZOrder) {
    for (engine::Node* child : root->getChildren()) {
        // A child with its own level keeps it, but its subtree is still searched for nodes at 0.
        if (child->getGlobalZOrder() == 0)
            child->setGlobalZOrder(globalZOrder);
        giveLevel(child, globalZOrder);
    }
}

}  // namespace

GroupSprite* GroupSprite::create(Alignment alignment) {
    auto* group = new GroupSprite();
    return engine::finishCreate(group, group->init(alignment));
}

bool GroupSprite::init(Alignment alignment) {
    if (!engine::Sprite::init())
        return false;
    mAlignment = alignment;
    mSize = engine::Size::ZERO;
    return true;
}

void GroupSprite::addSprite(engine::Node* node, const engine::Vec2& offset) {
    const engine::Size& size = node->getContentSize();
    const float scaledWidth = size.width * node->getScaleX();
    const float scaledHeight = size.height * node->getScaleY();

    node->setAnchorPoint(isRow(mAlignment) ? engine::Vec2::ANCHOR_BOTTOM_LEFT
                                           : engine::Vec2::ANCHOR_TOP_LEFT);
    if (node->getGlobalZOrder() == 0)
        node->setGlobalZOrder(mGlobalZOrder);
    // The offset is a fraction of the node's own scaled size: 0.5 on a node 40 wide shifts it by
    // 20. It is not added to mSize, so later members do not shift with it. In a column mSize.width
    // stays 0.
    node->setPosition(mSize.width + scaledWidth * offset.x, scaledHeight * offset.y);

    // The cross size is compared in whole points: a member 30.7 high makes a row 30 high.
    const engine::Size& current = getContentSize();
    if (isRow(mAlignment)) {
        mSize.width += scaledWidth;
        setContentSize(engine::Size(
            mSize.width, std::max(std::trunc(scaledHeight), std::trunc(current.height))));
    } else {
        mSize.height += scaledHeight;
        setContentSize(engine::Size(std::max(std::trunc(scaledWidth), std::trunc(current.width)),
                                    mSize.height));
    }
    addChild(node);

    const engine::Size& groupSize = getContentSize();
    // Runs after addChild so that the new node is aligned too, and over all children because the
    // cross size may have grown.
    for (engine::Node* child : getChildren()) {
        const float childWidth = child->getContentSize().width * child->getScaleX();
        const float childHeight = child->getContentSize().height * child->getScaleY();
        switch (mAlignment) {
            case ROW_TOP:
                child->setPositionY(groupSize.height - childHeight);
                break;
            case ROW_CENTER:
                child->setPositionY((groupSize.height - childHeight) / 2);
                break;
            case ROW_BOTTOM:
                break;
            // A column grows downwards: everything is lifted by the new member's height.
            case COLUMN_LEFT:
                // With zero offsets, members 20 and then 30 high end with their tops at 50 and 30
                // in a group 50 high.
                child->setPositionY(child->getPositionY() + scaledHeight);
                break;
            case COLUMN_CENTER:
                child->setPosition((groupSize.width - childWidth) / 2,
                                   child->getPositionY() + scaledHeight);
                break;
            case COLUMN_RIGHT:
                child->setPosition(groupSize.width - childWidth,
                                   child->getPositionY() + scaledHeight);
                break;
        }
    }
}

// The level is remembered for nodes added later; those already at a non-zero level keep theirs.
void GroupSprite::setGlobalZOrder(float globalZOrder) {
    mGlobalZOrder = globalZOrder;
    giveLevel(this, globalZOrder);
}

}  // namespace vlt
