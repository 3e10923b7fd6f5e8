#pragma once

#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Types.h"
#include "menu/MenuScene.h"
#include "menu/MenuSelectionList.h"
#include "menu/chara_view/MenuCharaSprite.h"
#include "menu/chara_view/MenuStateTemplate_MultipleSelectCharaScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

// The grid side of a multiple selection (power-up materials, the sale) over one of the
// selection templates: the entries seen as the selection's cells, the cells' look, and the back
// that first removes the details pop-up.
template <class Base>
class MenuMultipleSelection : public Base {
public:
    // Removes the scene's details pop-up, then closes an open sort window or goes back.
    void goBack() override {
        this->mMenuScene->removeChildByName("detailsNode");
        Base::goBack();
    }

protected:
    static constexpr engine::Color3B kGrey{127, 127, 127};
    // The bottom panel's three rows of a caption and a value, the middle row at its centre.
    static constexpr float kPanelInset = 175;
    static constexpr float kPanelRowGap = 30;

    // One row of the bottom panel (row 0 at the top): the caption at the left, the value at the
    // right, both of size 22; gives the value's label, or null without a panel.
    engine::Label* addPanelRow(int row, const std::string& caption, const std::string& value) {
        engine::Node* panel = this->mMenuScene->getContentsSprite()->getChildByTag(
            MenuStateTemplate_MultipleSelectCharaScrollView::kPanelTag);
        if (panel == nullptr)
            return nullptr;
        const engine::Size size = panel->getContentSize();
        const float y = size.height / 2 + kPanelRowGap * static_cast<float>(1 - row);
        const auto add = [panel, y](const std::string& shown, const engine::Vec2& anchor, float x) {
            engine::Label* label = engine::Label::createWithTTF(shown, "scmarugo.ttf", 22);
            label->setAnchorPoint(anchor);
            label->setPosition(x, y);
            panel->addChild(label);
            return label;
        };
        add(caption, engine::Vec2::ANCHOR_MIDDLE_LEFT, kPanelInset);
        return add(value, engine::Vec2::ANCHOR_MIDDLE_RIGHT, size.width - kPanelInset);
    }

    // The selection's view of the list's entries: own characters neither excluded (the
    // power-up base; -1 for none), nor in a team, nor locked are pickable.
    std::vector<MenuSelectionList::Cell> selectionCells(int32_t excluded) const {
        UserData& user = UserData::getInstance();
        std::vector<MenuSelectionList::Cell> cells;
        for (const auto& entry : this->mCharaScrollViewData) {
            MenuSelectionList::Cell cell;
            cell.index = entry.mIndex;
            const CharaData* record = user.getChara(entry.mIndex, entry.mOwnerType);
            cell.pickable = entry.mOwnerType == CharaOwnerType::Player &&
                            entry.mIndex != excluded && !entry.mInUse && record != nullptr &&
                            !record->getLockFlag();
            cell.number = entry.mSelectOrder;
            cells.push_back(cell);
        }
        return cells;
    }

    // Writes the cells' numbers back into the entries, and shows them: pickable built cells
    // white (touchable) or grey, a badge on every built picked cell.
    void showSelection(const std::vector<MenuSelectionList::Cell>& cells) {
        const size_t selected = this->mMenuScene->getCharaMultipleSelectData().size();
        this->removeOrderBadges();
        for (size_t i = 0; i < cells.size() && i < this->mCharaScrollViewData.size(); ++i) {
            this->mCharaScrollViewData[i].mSelectOrder = cells[i].number;
            engine::Node* cell = this->builtCell(static_cast<int>(i));
            if (cell == nullptr)
                continue;
            if (cells[i].number != 0) {
                cell->setColor(kGrey);
                this->addOrderBadge(cell, cells[i].number);
            } else if (cells[i].pickable) {
                cell->setColor(MenuSelectionList::isWhite(cells[i], selected)
                                   ? engine::Color3B::WHITE
                                   : kGrey);
                if (auto* icon = dynamic_cast<MenuCharaSprite*>(cell))
                    icon->setTouchable(true);
            }
        }
    }
};
