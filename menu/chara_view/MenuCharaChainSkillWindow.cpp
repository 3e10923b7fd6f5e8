/*
 * Builds the chain skill box by adding the title, name and description to the base's frame.
 */
#include "menu/chara_view/MenuCharaChainSkillWindow.h"

#include "data/ChainSkillData.h"
#include "data/CharaData.h"
#include "data/SkillNameData.h"

MenuCharaChainSkillWindow* MenuCharaChainSkillWindow::create(CharaData* chara) {
    auto* window = new MenuCharaChainSkillWindow();
    return engine::finishCreate(window, window->init(chara));
}

bool MenuCharaChainSkillWindow::init(CharaData* chara) {
    if (chara == nullptr || !initFrame("mui020501_02.png", engine::Size(453, 88)))
        return false;
    const ChainSkillData* skill = chara->getChainSkillData();
    // names stays null for a character without a chain skill; the helpers get that null and the
    // box is still made.
    const ChainSkillNameData* names = skill != nullptr ? skill->getData() : nullptr;
    addTitleAndName("mui020502_01.png", names);
    addDescription(names);
    return true;
}
