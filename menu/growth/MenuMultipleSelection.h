#pragma once

#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/Types.h"
#include "menu/MenuScene.h"
#include "menu/MenuSelectionList.h"
#include "menu/chara_view/MenuCharaSprite.h"

#include <cstdint>
#include <vector>

// The grid side of a multiple selection (power-up materials, the sale) over one of the
// selection templates: the entries seen as the selection's cells, and the cells' look.
template <class Base>
class MenuMultipleSelection : public Base {
protected:
    static constexpr engine::Color3B kGrey{127, 127, 127};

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
