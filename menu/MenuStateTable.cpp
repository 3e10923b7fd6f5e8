#include "menu/MenuStateTable.h"

#include "menu/gacha_shop/MenuState_Shop.h"
#include "menu/gacha_shop/MenuState_Shop_Box.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "menu/gacha_shop/MenuState_Shop_Stamina.h"
#include "menu/growth/MenuState_Chara_PowerUp.h"
#include "menu/growth/MenuState_Chara_PowerUp_BaseInfo.h"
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
#include "menu/quest/MenuState_Home_StageSelect.h"
#include "menu/quest/MenuState_Home_TeamSelect.h"
#include "menu/quest/MenuState_Quest_EpisodeSelect.h"
#include "menu/quest/MenuState_Quest_StartQuest.h"
#include "menu/quest/MenuState_Story_Epilogue.h"
#include "menu/quest/MenuState_Story_OnceAgain_Epilogue.h"
#include "menu/quest/MenuState_Story_OnceAgain_Prologue.h"
#include "menu/quest/MenuState_Story_Prologue.h"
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
    add(MenuState::Home_TeamSelect, &MenuState_Home_TeamSelect::create);
    add(MenuState::Home_StageSelect, &MenuState_Home_StageSelect::create);
    add(MenuState::Quest_StartQuest, &MenuState_Quest_StartQuest::create);
    add(MenuState::Story_Prologue, &MenuState_Story_Prologue::create);
    add(MenuState::Story_Epilogue, &MenuState_Story_Epilogue::create);
    add(MenuState::Story_OnceAgain_Prologue, &MenuState_Story_OnceAgain_Prologue::create);
    add(MenuState::Story_OnceAgain_Epilogue, &MenuState_Story_OnceAgain_Epilogue::create);
    add(MenuState::Chara, &MenuState_Chara::create);
    add(MenuState::Chara_TeamEdit, &MenuState_Chara_TeamEdit::create);
    add(MenuState::Chara_TeamEdit_CharaSelect, &MenuState_Chara_TeamEdit_CharaSelect::create);
    add(MenuState::Chara_Box, &MenuState_Chara_Box::create);
    add(MenuState::Chara_PictureBook, &MenuState_Chara_PictureBook::create);
    add(MenuState::Chara_PictureBook_CharaDetails, &MenuState_Chara_PictureBook_CharaDetails::create);
    add(MenuState::Shop, &MenuState_Shop::create);
    add(MenuState::Shop_Gem, &MenuState_Shop_Gem::create);
    add(MenuState::Shop_Stamina, &MenuState_Shop_Stamina::create);
    add(MenuState::Shop_Box, &MenuState_Shop_Box::create);
    add(MenuState::Chara_PowerUp, &MenuState_Chara_PowerUp::create);
    add(MenuState::Chara_PowerUp_BaseInfo, &MenuState_Chara_PowerUp_BaseInfo::create);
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
