/*
 * Builds the page of one friend entry and finds that entry again later. Building turns the scene's
 * selected index into a unique ID; from then on the entry is looked up by that ID, since a stored
 * index or pointer could go stale when the list changes.
 */
#include "menu/social/FriendEntryScreen.h"

#include "data/FriendData.h"
#include "data/UserData.h"
#include "menu/MenuScene.h"
#include "menu/social/MenuState_Friend.h"
#include "menu/social/SocialLayout.h"
#include "ui/MenuStandardButton.h"
#include "ui/WindowQueue.h"

bool FriendEntryScreen::initEntry(MenuScene* scene, const std::vector<std::string>& labels,
                                  const std::function<void(int)>& onButton) {
    if (!MenuStateTemplate_CharaInfo::init(scene, labels, onButton))
        return false;
    UserData& user = UserData::getInstance();
    const int index = scene->getSelectedCharaIndex();
    // With an index outside the list or a record of another type the page still opens, without the
    // title content and with the ID left at -1.
    if (index >= 0 && index < user.getCharaCount(CharaOwnerType::Friend)) {
        auto* record = dynamic_cast<FriendData*>(user.getChara(index, CharaOwnerType::Friend));
        if (record != nullptr) {
            mFriendUniqueID = record->getUniqueID();
            SocialLayout::addFriendTitle(scene, record);
        }
    }
    return true;
}

void FriendEntryScreen::goBack() {
    if (WindowQueue::getInstance().getWindowCount() != 0)
        return;
    MenuStateTemplate_CharaInfo::goBack();
}

FriendData* FriendEntryScreen::entry() const {
    const int position = MenuState_Friend::friendPosition(mFriendUniqueID);
    if (position < 0)
        return nullptr;
    return dynamic_cast<FriendData*>(
        UserData::getInstance().getChara(position, CharaOwnerType::Friend));
}

MenuStandardButton* FriendEntryScreen::button(int index) const {
    if (mButtonsNode == nullptr)
        return nullptr;
    // Counts only the buttons, so other children of the row do not shift the index.
    int seen = 0;
    for (engine::Node* child : mButtonsNode->getChildren()) {
        if (auto* found = dynamic_cast<MenuStandardButton*>(child)) {
            if (seen++ == index)
                return found;
        }
    }
    return nullptr;
}
