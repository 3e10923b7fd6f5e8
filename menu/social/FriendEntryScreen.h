#pragma once

#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"

#include <string>
#include <vector>

class FriendData;
class MenuStandardButton;

// The page of one friend entry (a received request or an accepted friend) on the info
// template: the entry's details under a title bar with its name, user ID and favourite heart,
// and two buttons. The screen remembers the entry's unique ID when it is built, so that its
// requests and their answers act on that entry wherever the list has moved it meanwhile.
class FriendEntryScreen : public MenuStateTemplate_CharaInfo {
public:
    using MenuStateTemplate_CharaInfo::init;
    // The template with labels and onButton, then the title bar's content.
    bool initEntry(MenuScene* scene, const std::vector<std::string>& labels,
                   const std::function<void(int)>& onButton);
    // Nothing while a window is queued.
    void goBack() override;

protected:
    FriendEntryScreen() = default;

    // The entry the screen shows, while it is in the friend list; null otherwise.
    FriendData* entry() const;
    // The button at index of the row; null when it is missing.
    MenuStandardButton* button(int index) const;

    int mFriendUniqueID = -1;
};
