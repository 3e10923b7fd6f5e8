#include "menu/MenuStateTable.h"

#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "menu/home/MenuState_Home.h"
#include "menu/home/MenuState_Home_GiftBox.h"
#include "menu/home/MenuState_Home_GiftBox_Details.h"
#include "menu/home/MenuState_Home_Mission.h"
#include "menu/home/MenuState_Home_Mission_Achieved.h"
#include "menu/home/MenuState_Home_Mission_Details.h"
#include "menu/home/MenuState_Home_Mission_Details_Achieved.h"
#include "menu/quest/MenuState_Home_AreaSelect.h"
#include "menu/quest/MenuState_Home_EventSelect.h"
#include "menu/quest/MenuState_Home_QuestType.h"
#include "menu/quest/MenuState_Quest_EpisodeSelect.h"
#include "menu/quest/MenuState_Quest_StartQuest.h"
#include "menu/team/MenuState_Chara.h"
#include "menu/team/MenuState_Chara_Box.h"
#include "menu/team/MenuState_Chara_PictureBook.h"
#include "menu/team/MenuState_Chara_PictureBook_CharaDetails.h"
#include "menu/team/MenuState_Chara_TeamEdit.h"
#include "menu/team/MenuState_Chara_TeamEdit_CharaSelect.h"

#include <cassert>

MenuStateTable::MenuStateTable() {
    add(MenuState::Home, &MenuState_Home::create);
    add(MenuState::Home_GiftBox, &MenuState_Home_GiftBox::create);
    add(MenuState::Home_GiftBox_Details, &MenuState_Home_GiftBox_Details::create);
    add(MenuState::Home_Mission, &MenuState_Home_Mission::create);
    add(MenuState::Home_Mission_Achieved, &MenuState_Home_Mission_Achieved::create);
    add(MenuState::Home_Mission_Details, &MenuState_Home_Mission_Details::create);
    add(MenuState::Home_Mission_Details_Achieved, &MenuState_Home_Mission_Details_Achieved::create);
    add(MenuState::Home_QuestType, &MenuState_Home_QuestType::create);
    add(MenuState::Home_AreaSelect, &MenuState_Home_AreaSelect::create);
    add(MenuState::Quest_EpisodeSelect, &MenuState_Quest_EpisodeSelect::create);
    add(MenuState::Home_EventSelect, &MenuState_Home_EventSelect::create);
    add(MenuState::Quest_StartQuest, &MenuState_Quest_StartQuest::create);
    add(MenuState::Chara, &MenuState_Chara::create);
    add(MenuState::Chara_TeamEdit, &MenuState_Chara_TeamEdit::create);
    add(MenuState::Chara_TeamEdit_CharaSelect, &MenuState_Chara_TeamEdit_CharaSelect::create);
    add(MenuState::Chara_Box, &MenuState_Chara_Box::create);
    add(MenuState::Chara_PictureBook, &MenuState_Chara_PictureBook::create);
    add(MenuState::Chara_PictureBook_CharaDetails, &MenuState_Chara_PictureBook_CharaDetails::create);
    add(MenuState::Shop_Gem, &MenuState_Shop_Gem::create);
}

void MenuStateTable::add(MenuState number, const Factory& factory) {
    assert(number != MenuState::None && number != MenuState::PopScene && factory);
    mFactories[number] = factory;
}

bool MenuStateTable::hasScreen(MenuState number) const {
    return mFactories.count(number) > 0;
}

bool MenuStateTable::isKnown(MenuState number) const {
    return number == MenuState::PopScene || hasScreen(number);
}

MenuStateBase* MenuStateTable::create(MenuState number, MenuScene* scene) const {
    auto entry = mFactories.find(number);
    return entry == mFactories.end() ? nullptr : entry->second(scene);
}
