#include "menu/MenuStateTable.h"

#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "menu/growth/MenuState_Chara_PowerUp.h"
#include "menu/growth/MenuState_Chara_PowerUp_BaseInfo.h"
#include "menu/growth/MenuState_Chara_PowerUp_Info.h"
#include "menu/growth/MenuState_Chara_PowerUp_MaterialSelect.h"
#include "menu/growth/MenuState_Chara_PowerUp_Result.h"
#include "menu/home/MenuState_Home.h"
#include "menu/home/MenuState_Home_GiftBox.h"
#include "menu/home/MenuState_Home_GiftBox_Details.h"
#include "menu/home/MenuState_Home_Mission.h"
#include "menu/home/MenuState_Home_Mission_Achieved.h"
#include "menu/home/MenuState_Home_Mission_Details.h"
#include "menu/home/MenuState_Home_Mission_Details_Achieved.h"
#include "menu/quest/MenuState_Home_AreaSelect.h"
#include "menu/quest/MenuState_Home_EventSelect.h"
#include "menu/quest/MenuState_Home_HelperDetails.h"
#include "menu/quest/MenuState_Home_HelperInfo.h"
#include "menu/quest/MenuState_Home_HelperSelect.h"
#include "menu/quest/MenuState_Home_QuestType.h"
#include "menu/quest/MenuState_Home_StageSelect.h"
#include "menu/quest/MenuState_Home_TeamSelect.h"
#include "menu/quest/MenuState_Quest_EpisodeSelect.h"
#include "menu/quest/MenuState_Quest_EpisodeSelectConfirmation.h"
#include "menu/quest/MenuState_Quest_Episode_StageSelect.h"
#include "menu/quest/MenuState_Quest_StartQuest.h"
#include "menu/quest/MenuState_Result_AreaClear.h"
#include "menu/quest/MenuState_Result_Friend.h"
#include "menu/quest/MenuState_Result_Guest.h"
#include "menu/quest/MenuState_Result_Info.h"
#include "menu/quest/MenuState_Result_RankUp.h"
#include "menu/quest/MenuState_Story_Epilogue.h"
#include "menu/quest/MenuState_Story_OnceAgain_Epilogue.h"
#include "menu/quest/MenuState_Story_OnceAgain_Prologue.h"
#include "menu/quest/MenuState_Story_Prologue.h"
#include "menu/team/MenuState_Chara.h"
#include "menu/team/MenuState_Chara_Box.h"
#include "menu/team/MenuState_Chara_Box_CharaDetails.h"
#include "menu/team/MenuState_Chara_Box_CharaInfo.h"
#include "menu/team/MenuState_Chara_Common_CharaDetails.h"
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaID.h"
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel.h"
#include "menu/team/MenuState_Chara_Common_CharaDetailsByCharaID_WithLock.h"
#include "menu/team/MenuState_Chara_PictureBook.h"
#include "menu/team/MenuState_Chara_PictureBook_CharaDetails.h"
#include "menu/team/MenuState_Chara_TeamEdit.h"
#include "menu/team/MenuState_Chara_TeamEdit_CharaDetails.h"
#include "menu/team/MenuState_Chara_TeamEdit_CharaInfo.h"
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
    add(MenuState::Quest_EpisodeSelectConfirmation,
        &MenuState_Quest_EpisodeSelectConfirmation::create);
    add(MenuState::Quest_Episode_StageSelect, &MenuState_Quest_Episode_StageSelect::create);
    add(MenuState::Home_EventSelect, &MenuState_Home_EventSelect::create);
    add(MenuState::Home_TeamSelect, &MenuState_Home_TeamSelect::create);
    add(MenuState::Home_StageSelect, &MenuState_Home_StageSelect::create);
    add(MenuState::Home_HelperSelect, &MenuState_Home_HelperSelect::create);
    add(MenuState::Home_HelperInfo, &MenuState_Home_HelperInfo::create);
    add(MenuState::Home_HelperDetails, &MenuState_Home_HelperDetails::create);
    add(MenuState::Quest_StartQuest, &MenuState_Quest_StartQuest::create);
    add(MenuState::Story_Prologue, &MenuState_Story_Prologue::create);
    add(MenuState::Story_Epilogue, &MenuState_Story_Epilogue::create);
    add(MenuState::Story_OnceAgain_Prologue, &MenuState_Story_OnceAgain_Prologue::create);
    add(MenuState::Story_OnceAgain_Epilogue, &MenuState_Story_OnceAgain_Epilogue::create);
    add(MenuState::Result_AreaClear, &MenuState_Result_AreaClear::create);
    add(MenuState::Result_RankUp, &MenuState_Result_RankUp::create);
    add(MenuState::Result_Info, &MenuState_Result_Info::create);
    add(MenuState::Result_Guest, &MenuState_Result_Guest::create);
    add(MenuState::Result_Friend, &MenuState_Result_Friend::create);
    add(MenuState::Chara, &MenuState_Chara::create);
    add(MenuState::Chara_TeamEdit, &MenuState_Chara_TeamEdit::create);
    add(MenuState::Chara_TeamEdit_CharaSelect, &MenuState_Chara_TeamEdit_CharaSelect::create);
    add(MenuState::Chara_TeamEdit_CharaInfo, &MenuState_Chara_TeamEdit_CharaInfo::create);
    add(MenuState::Chara_TeamEdit_CharaDetails, &MenuState_Chara_TeamEdit_CharaDetails::create);
    add(MenuState::Chara_Box, &MenuState_Chara_Box::create);
    add(MenuState::Chara_Box_CharaInfo, &MenuState_Chara_Box_CharaInfo::create);
    add(MenuState::Chara_Box_CharaDetails, &MenuState_Chara_Box_CharaDetails::create);
    add(MenuState::Chara_Common_CharaDetails, &MenuState_Chara_Common_CharaDetails::create);
    add(MenuState::Chara_Common_CharaDetailsByCharaID,
        &MenuState_Chara_Common_CharaDetailsByCharaID::create);
    add(MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel,
        &MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel::create);
    add(MenuState::Chara_Common_CharaDetailsByCharaID_WithLock,
        &MenuState_Chara_Common_CharaDetailsByCharaID_WithLock::create);
    add(MenuState::Chara_PictureBook, &MenuState_Chara_PictureBook::create);
    add(MenuState::Chara_PictureBook_CharaDetails, &MenuState_Chara_PictureBook_CharaDetails::create);
    add(MenuState::Shop_Gem, &MenuState_Shop_Gem::create);
    add(MenuState::Chara_PowerUp, &MenuState_Chara_PowerUp::create);
    add(MenuState::Chara_PowerUp_BaseInfo, &MenuState_Chara_PowerUp_BaseInfo::create);
    add(MenuState::Chara_PowerUp_Info, &MenuState_Chara_PowerUp_Info::create);
    add(MenuState::Chara_PowerUp_MaterialSelect, &MenuState_Chara_PowerUp_MaterialSelect::create);
    add(MenuState::Chara_PowerUp_Result, &MenuState_Chara_PowerUp_Result::create);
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
