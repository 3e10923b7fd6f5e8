/*
 * Maps menu screen numbers to functions that make the screens, so that a screen can be asked for
 * by number alone. The constructor fills the map through add; after that hasScreen and isKnown
 * answer questions about a number, and create looks the number up and runs its function. The table
 * keeps factories and no screens, so asking twice for a number runs its factory twice. PopScene is
 * accepted by isKnown without having an entry, so a caller has to deal with it before it asks
 * create for a screen.
 */
#include "menu/MenuStateTable.h"

#include "menu/gacha_shop/MenuState_Gacha.h"
#include "menu/gacha_shop/MenuState_Gacha_Draw.h"
#include "menu/gacha_shop/MenuState_Gacha_Event.h"
#include "menu/gacha_shop/MenuState_Gacha_Friend.h"
#include "menu/gacha_shop/MenuState_Gacha_Rare.h"
#include "menu/gacha_shop/MenuState_Gacha_ShowDrawChara.h"
#include "menu/gacha_shop/MenuState_Shop.h"
#include "menu/gacha_shop/MenuState_Shop_Box.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "menu/gacha_shop/MenuState_Shop_Stamina.h"
#include "menu/growth/MenuState_Chara_Evolution.h"
#include "menu/growth/MenuState_Chara_Evolution_Info.h"
#include "menu/growth/MenuState_Chara_Evolution_Result.h"
#include "menu/growth/MenuState_Chara_Exchange.h"
#include "menu/growth/MenuState_Chara_ExchangeType.h"
#include "menu/growth/MenuState_Chara_Exchange_Info.h"
#include "menu/growth/MenuState_Chara_PowerUp.h"
#include "menu/growth/MenuState_Chara_PowerUp_BaseInfo.h"
#include "menu/growth/MenuState_Chara_PowerUp_Info.h"
#include "menu/growth/MenuState_Chara_PowerUp_MaterialSelect.h"
#include "menu/growth/MenuState_Chara_PowerUp_Result.h"
#include "menu/growth/MenuState_Chara_Sell.h"
#include "menu/growth/MenuState_Chara_Sell_Info.h"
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
#include "menu/social/MenuState_ChangeUserName.h"
#include "menu/social/MenuState_Friend.h"
#include "menu/social/MenuState_Friend_Accept.h"
#include "menu/social/MenuState_Friend_AcceptList.h"
#include "menu/social/MenuState_Friend_Info.h"
#include "menu/social/MenuState_Friend_List.h"
#include "menu/social/MenuState_Friend_Search.h"
#include "menu/social/MenuState_Friend_SearchResult.h"
#include "menu/social/MenuState_Menu.h"
#include "menu/social/MenuState_Menu_Else.h"
#include "menu/social/MenuState_Menu_GemConfirmation.h"
#include "menu/social/MenuState_Menu_Option.h"
#include "menu/social/MenuState_Menu_Transfer.h"
#include "menu/social/MenuState_UserInfo.h"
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

// Each line pairs a number with the class of the same name: MenuState::Shop_Gem gets
// MenuState_Shop_Gem. The address of create becomes a Factory, which works only while create is a
// static, not overloaded function that accepts the scene pointer and returns a pointer convertible
// to MenuStateBase. A new screen needs its header included above and a line here; without the line
// its number stays unknown. The order of the lines has no effect, as no number occurs twice and
// the map sorts by number.
MenuStateTable::MenuStateTable() {
    // Lookup is by the exact number. Home_Mission_Details takes nothing from Home_Mission, and a
    // number without a line is not answered by a related one.
    add(MenuState::Home, &MenuState_Home::create);
    add(MenuState::Home_GiftBox, &MenuState_Home_GiftBox::create);
    add(MenuState::Home_GiftBox_Details, &MenuState_Home_GiftBox_Details::create);
    add(MenuState::Home_Mission, &MenuState_Home_Mission::create);
    add(MenuState::Home_Mission_Achieved, &MenuState_Home_Mission_Achieved::create);
    add(MenuState::Home_Mission_Details, &MenuState_Home_Mission_Details::create);
    add(MenuState::Home_Mission_Details_Achieved, &MenuState_Home_Mission_Details_Achieved::create);
    // From here to Quest_StartQuest the numbers begin with Home or Quest, but the classes all come
    // from menu/quest, so the prefix does not tell the folder.
    add(MenuState::Home_QuestType, &MenuState_Home_QuestType::create);
    add(MenuState::Home_AreaSelect, &MenuState_Home_AreaSelect::create);
    add(MenuState::Quest_EpisodeSelect, &MenuState_Quest_EpisodeSelect::create);
    add(MenuState::Quest_EpisodeSelectConfirmation,
        &MenuState_Quest_EpisodeSelectConfirmation::create);
    // Not the same screen as Home_StageSelect below: each has its own number and its own class.
    add(MenuState::Quest_Episode_StageSelect, &MenuState_Quest_Episode_StageSelect::create);
    add(MenuState::Home_EventSelect, &MenuState_Home_EventSelect::create);
    add(MenuState::Home_TeamSelect, &MenuState_Home_TeamSelect::create);
    add(MenuState::Home_StageSelect, &MenuState_Home_StageSelect::create);
    add(MenuState::Home_HelperSelect, &MenuState_Home_HelperSelect::create);
    add(MenuState::Home_HelperInfo, &MenuState_Home_HelperInfo::create);
    add(MenuState::Home_HelperDetails, &MenuState_Home_HelperDetails::create);
    add(MenuState::Quest_StartQuest, &MenuState_Quest_StartQuest::create);
    // A factory receives the scene and nothing else. Whether the plain or the OnceAgain story
    // screen appears is therefore settled by the number asked for, not by an argument.
    add(MenuState::Story_Prologue, &MenuState_Story_Prologue::create);
    add(MenuState::Story_Epilogue, &MenuState_Story_Epilogue::create);
    add(MenuState::Story_OnceAgain_Prologue, &MenuState_Story_OnceAgain_Prologue::create);
    add(MenuState::Story_OnceAgain_Epilogue, &MenuState_Story_OnceAgain_Epilogue::create);
    add(MenuState::Result_AreaClear, &MenuState_Result_AreaClear::create);
    add(MenuState::Result_RankUp, &MenuState_Result_RankUp::create);
    add(MenuState::Result_Info, &MenuState_Result_Info::create);
    add(MenuState::Result_Guest, &MenuState_Result_Guest::create);
    add(MenuState::Result_Friend, &MenuState_Result_Friend::create);
    // The Chara numbers come in two blocks: this one, up to Chara_PictureBook_CharaDetails, has
    // its classes in menu/team, while the power-up, evolution, sell and exchange screens further
    // down have theirs in menu/growth.
    add(MenuState::Chara, &MenuState_Chara::create);
    add(MenuState::Chara_TeamEdit, &MenuState_Chara_TeamEdit::create);
    add(MenuState::Chara_TeamEdit_CharaSelect, &MenuState_Chara_TeamEdit_CharaSelect::create);
    add(MenuState::Chara_TeamEdit_CharaInfo, &MenuState_Chara_TeamEdit_CharaInfo::create);
    add(MenuState::Chara_TeamEdit_CharaDetails, &MenuState_Chara_TeamEdit_CharaDetails::create);
    add(MenuState::Chara_Box, &MenuState_Chara_Box::create);
    add(MenuState::Chara_Box_CharaInfo, &MenuState_Chara_Box_CharaInfo::create);
    add(MenuState::Chara_Box_CharaDetails, &MenuState_Chara_Box_CharaDetails::create);
    // These four differ by number and class. Since create passes only the scene, the character to
    // show cannot be handed over through the table and has to reach the screen another way.
    add(MenuState::Chara_Common_CharaDetails, &MenuState_Chara_Common_CharaDetails::create);
    add(MenuState::Chara_Common_CharaDetailsByCharaID,
        &MenuState_Chara_Common_CharaDetailsByCharaID::create);
    add(MenuState::Chara_Common_CharaDetailsByCharaIDWithLevel,
        &MenuState_Chara_Common_CharaDetailsByCharaIDWithLevel::create);
    add(MenuState::Chara_Common_CharaDetailsByCharaID_WithLock,
        &MenuState_Chara_Common_CharaDetailsByCharaID_WithLock::create);
    add(MenuState::Chara_PictureBook, &MenuState_Chara_PictureBook::create);
    add(MenuState::Chara_PictureBook_CharaDetails, &MenuState_Chara_PictureBook_CharaDetails::create);
    // The shop and gacha screens share the folder menu/gacha_shop but have separate number groups.
    add(MenuState::Shop, &MenuState_Shop::create);
    add(MenuState::Shop_Gem, &MenuState_Shop_Gem::create);
    add(MenuState::Shop_Stamina, &MenuState_Shop_Stamina::create);
    add(MenuState::Shop_Box, &MenuState_Shop_Box::create);
    add(MenuState::Gacha, &MenuState_Gacha::create);
    add(MenuState::Gacha_Friend, &MenuState_Gacha_Friend::create);
    add(MenuState::Gacha_Rare, &MenuState_Gacha_Rare::create);
    add(MenuState::Gacha_Event, &MenuState_Gacha_Event::create);
    add(MenuState::Gacha_Draw, &MenuState_Gacha_Draw::create);
    add(MenuState::Gacha_ShowDrawChara, &MenuState_Gacha_ShowDrawChara::create);
    add(MenuState::Chara_PowerUp, &MenuState_Chara_PowerUp::create);
    add(MenuState::Chara_PowerUp_BaseInfo, &MenuState_Chara_PowerUp_BaseInfo::create);
    add(MenuState::Chara_PowerUp_Info, &MenuState_Chara_PowerUp_Info::create);
    add(MenuState::Chara_PowerUp_MaterialSelect, &MenuState_Chara_PowerUp_MaterialSelect::create);
    add(MenuState::Chara_PowerUp_Result, &MenuState_Chara_PowerUp_Result::create);
    add(MenuState::Chara_Evolution, &MenuState_Chara_Evolution::create);
    add(MenuState::Chara_Evolution_Info, &MenuState_Chara_Evolution_Info::create);
    add(MenuState::Chara_Evolution_Result, &MenuState_Chara_Evolution_Result::create);
    add(MenuState::Chara_Sell, &MenuState_Chara_Sell::create);
    add(MenuState::Chara_Sell_Info, &MenuState_Chara_Sell_Info::create);
    // Chara_ExchangeType is a number of its own beside Chara_Exchange, not a detail screen of it.
    add(MenuState::Chara_ExchangeType, &MenuState_Chara_ExchangeType::create);
    add(MenuState::Chara_Exchange, &MenuState_Chara_Exchange::create);
    add(MenuState::Chara_Exchange_Info, &MenuState_Chara_Exchange_Info::create);
    // All these create functions fit the same Factory type, so a line that paired Friend_Accept
    // with the class of Friend_AcceptList would still compile. When adding or copying a line,
    // compare both names.
    add(MenuState::Friend, &MenuState_Friend::create);
    add(MenuState::Friend_List, &MenuState_Friend_List::create);
    add(MenuState::Friend_Info, &MenuState_Friend_Info::create);
    add(MenuState::Friend_Search, &MenuState_Friend_Search::create);
    add(MenuState::Friend_SearchResult, &MenuState_Friend_SearchResult::create);
    add(MenuState::Friend_AcceptList, &MenuState_Friend_AcceptList::create);
    add(MenuState::Friend_Accept, &MenuState_Friend_Accept::create);
    add(MenuState::Menu, &MenuState_Menu::create);
    add(MenuState::Menu_GemConfirmation, &MenuState_Menu_GemConfirmation::create);
    add(MenuState::Menu_Else, &MenuState_Menu_Else::create);
    add(MenuState::Menu_Option, &MenuState_Menu_Option::create);
    // ChangeUserName and UserInfo carry no group prefix, though their classes lie in menu/social
    // with the Friend and Menu screens.
    add(MenuState::ChangeUserName, &MenuState_ChangeUserName::create);
    add(MenuState::UserInfo, &MenuState_UserInfo::create);
    add(MenuState::Menu_Transfer, &MenuState_Menu_Transfer::create);
}

void MenuStateTable::add(MenuState number, const Factory& factory) {
    // None and PopScene must stay out of the map: an entry would make None count as known and give
    // PopScene a screen. An empty factory would throw std::bad_function_call only later, when
    // create runs it. With NDEBUG defined the assert is gone, and keeping these rules is up to the
    // caller.
    assert(number != MenuState::None && number != MenuState::PopScene && factory);
    // The index operator makes a missing entry and the assignment replaces an existing one, so the
    // later of two adds for a number wins without notice. The factory is copied, so the temporary
    // made from a function address may end with the call.
    mFactories[number] = factory;
}

// False for PopScene, which has no entry; use isKnown to ask whether a change to a number is
// allowed.
bool MenuStateTable::hasScreen(MenuState number) const {
    return mFactories.count(number) > 0;
}

// PopScene needs its own test because it never gets a factory through a valid add. None has
// neither the test nor an entry, so it is unknown.
bool MenuStateTable::isKnown(MenuState number) const {
    return number == MenuState::PopScene || hasScreen(number);
}

MenuStateBase* MenuStateTable::create(MenuState number, MenuScene* scene) const {
    // find leaves the map as it is, while the index operator would not compile in this const
    // method.
    auto entry = mFactories.find(number);
    // Null has two causes, a number without an entry and a factory that returned null; hasScreen
    // tells them apart. The scene is passed on without a check.
    return entry == mFactories.end() ? nullptr : entry->second(scene);
}
