/*
 * Works out the number behind each footer tab from the player's record and the draw offers,
 * reading them afresh on every call.
 */
#include "menu/MenuTabBadge.h"

#include "data/GachaData.h"
#include "data/GachaInfo.h"
#include "data/UserData.h"

namespace {

int friendPointDraws() {
    const GachaInfo& gachas = GachaInfo::getInstance();
    if (gachas.getCount(GachaData::Category::Friend) <= 0)
        return 0;
    // Only the first friend-point offer sets the price; the others are not looked at.
    const GachaData* offer = gachas.getData(GachaData::Category::Friend, 0);
    if (offer == nullptr || offer->getOnePrice() <= 0)
        return 0;
    // Whole-number division drops the rest: 450 points at 200 a draw give 2.
    return UserData::getInstance().getFriendPoint() / offer->getOnePrice();
}

}  // namespace

bool MenuTabBadge::isMarkOnly(MainMenu tab) {
    return tab == MainMenu::Home || tab == MainMenu::Friend;
}

int MenuTabBadge::value(MainMenu tab) {
    const UserData& user = UserData::getInstance();
    switch (tab) {
        case MainMenu::Home:
            return user.getNotReadCount() + user.getMissionCountType2();
        case MainMenu::Chara:
            return user.getNewCharaCount();
        case MainMenu::Gacha:
            return friendPointDraws();
        case MainMenu::Friend:
            return user.getPendingCount();
        case MainMenu::Shop:
            break;
    }
    return 0;
}
