/*
 * Fills the stock skill box: title and name, a level line at the top right, then the description.
 * The text of the level line comes from static functions that need no window, so it can be worked
 * out for any level. init builds the line in every case and only its visibility depends on the
 * skill.
 */
#include "menu/chara_view/MenuCharaStockSkillWindow.h"

#include "data/CharaData.h"
#include "data/SkillNameData.h"
#include "data/StockSkillData.h"
#include "engine/Label.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"

// Level 1 needs the full count; a turn count of 10 at level 3 gives 10 - 3 + 1 = 8.
int MenuCharaStockSkillWindow::turnsAtLevel(int turnCount, int stockSkillLevel) {
    return turnCount - stockSkillLevel + 1;
}

std::string MenuCharaStockSkillWindow::levelLineText(int stockSkillLevel, int turnCount,
                                                     int maxLevel) {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    const int turns = turnsAtLevel(turnCount, stockSkillLevel);
    // A maximum level of 0 fails this test for any level from 0 up, so a skill that cannot level
    // gets the text without a level.
    if (stockSkillLevel < maxLevel)
        return vlt::StringUtils::format(texts->get("menu/sprite/sskill_text"),
                                        {stockSkillLevel, turns});
    return vlt::StringUtils::format(texts->get("menu/sprite/sskill_text_lvmax"), {turns});
}

std::string MenuCharaStockSkillWindow::levelLineText(const CharaData& chara) {
    const StockSkillData* skill = chara.getStockSkillData();
    // Without a skill the zeros still give a valid text, which init then hides.
    if (skill == nullptr)
        return levelLineText(chara.getStockSkillLv(), 0, 0);
    return levelLineText(chara.getStockSkillLv(), skill->getTurnCount(),
                         skill->getStockSkillMaxLv());
}

bool MenuCharaStockSkillWindow::showsLevelLine(const StockSkillData* skill) {
    return skill != nullptr && skill->getFuncType() != 0;
}

MenuCharaStockSkillWindow* MenuCharaStockSkillWindow::create(CharaData* chara) {
    auto* window = new MenuCharaStockSkillWindow();
    return engine::finishCreate(window, window->init(chara));
}

bool MenuCharaStockSkillWindow::init(CharaData* chara) {
    if (chara == nullptr || !initFrame("mui020501_03.png", engine::Size(618, 88)))
        return false;
    const StockSkillData* skill = chara->getStockSkillData();
    // Stays null without a skill; title and description are still requested with it.
    const StockSkillNameData* names = skill != nullptr ? skill->getData() : nullptr;
    addTitleAndName("mui020502_02.png", names);

    engine::Label* levelLine =
        engine::Label::createWithTTF(levelLineText(*chara), "scmarugo.ttf", 20);
    levelLine->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    levelLine->setColor(engine::Color3B::WHITE);
    levelLine->setPosition(getContentSize().width - 16, 71);
    // Hidden rather than left out, so getSkillOptionText finds the label either way.
    levelLine->setVisible(showsLevelLine(skill));
    addChild(levelLine, 0, kLevelLineTag);

    addDescription(names);
    return true;
}

engine::Label* MenuCharaStockSkillWindow::getSkillOptionText() const {
    return dynamic_cast<engine::Label*>(getChildByTag(kLevelLineTag));
}
