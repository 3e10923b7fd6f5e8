/*
 * Turns a list of labels into the cells of a scroll view, and a finished touch into a call of
 * onEntry with the cell's index. A subclass supplies the labels through initList and the action
 * through onEntry.
 */
#include "menu/social/SystemMenuList.h"

#include "menu/social/SocialLayout.h"

namespace {

constexpr float kCellHeight = 104;
constexpr float kCellGap = 16;

}  // namespace

bool SystemMenuList::initList(MenuScene* scene, const std::string& title,
                              const std::vector<std::string>& labels) {
    if (!MenuStateTemplate_ScrollView::init(scene, title))
        return false;
    // Stored before setScrollView is called, because its callback reads each cell's text from
    // mLabels by index.
    mLabels = labels;
    setScrollView(static_cast<int>(mLabels.size()), kCellHeight, kCellGap,
                  [this](engine::Node* container, int index, float topOffset) {
                      SocialLayout::addListCell(container, index, topOffset,
                                                mLabels[static_cast<size_t>(index)]);
                  });
    return true;
}

void SystemMenuList::onTouchEnded(engine::Touch* touch) {
    // Drops a touch with no cell under it and an index past the list: with three labels, 2 still
    // passes and 3 does not.
    if (touchedCellUnder(touch) == nullptr ||
        mTouchedIndex >= static_cast<int>(mLabels.size()))
        return;
    onEntry(mTouchedIndex);
}
