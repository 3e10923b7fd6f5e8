#pragma once

#include "engine/ui/EditBox.h"
#include "menu/MenuStateBase.h"

// The search by user ID (MenuState 69): the player's own ID and a numeric field of nine digits
// for the other player's. A valid ID queues "search_friend_id" and pushes the result screen,
// which polls its answer; any other text gives the invalid-ID notice and keeps the screen.
class MenuState_Friend_Search : public MenuStateBase, public engine::ui::EditBoxDelegate {
public:
    static constexpr const char* kSearchFieldName = "searchField";

    static MenuState_Friend_Search* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // Nothing while a window is queued; otherwise Back.
    void goBack() override;

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

private:
    MenuState_Friend_Search() = default;

    void requestSearchFriend();

    // Null once the search has been sent.
    engine::ui::EditBox* mSearchField = nullptr;
};
