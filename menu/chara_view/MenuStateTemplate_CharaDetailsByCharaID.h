#pragma once

#include "menu/MenuStateBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class CharaData;

// The character details page of a chara ID from the master data at a level, for screens that
// hand over the menu scene's selected chara ID and level instead of a list position.
class MenuStateTemplate_CharaDetailsByCharaID : public MenuStateBase {
public:
    // A new record of the chara ID with its master columns, at level lv: the exp that lv needs
    // when lv is above 0, else exp 0 (level 1); a level above the cap gives the cap.
    // Autoreleased.
    static CharaData* createRecord(int charaID, int lv);

    using MenuStateBase::init;
    // labels make the action-button row at the bottom of the page (one or two are laid out).
    virtual bool init(MenuScene* scene, const std::vector<std::string>& labels,
                      const std::function<void(int)>& onButton);

protected:
    MenuStateTemplate_CharaDetailsByCharaID() = default;

    engine::Node* mButtonsNode = nullptr;
};
