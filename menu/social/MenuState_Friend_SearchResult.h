#pragma once

#include "json/Json.h"
#include "menu/MenuStateBase.h"

#include <memory>

namespace vlt {
class Task;
}

// The answer of a search (MenuState 70): waits for "search_friend_id", then shows the found
// player's card with the question whether to send a friend request ("send_friend_request"), or
// the not-found notice. The poll lives on the menu scene: when the screen has been left before
// the answer, it still ends the request but shows nothing.
class MenuState_Friend_SearchResult : public MenuStateBase {
public:
    static MenuState_Friend_SearchResult* create(MenuScene* scene);
    ~MenuState_Friend_SearchResult() override;

    bool init(MenuScene* scene) override;
    void destroy() override;
    // Nothing while a window is queued; otherwise Back.
    void goBack() override;

    // The found player's record, in the form of a friend entry.
    virtual json11::Json getSearchResult() const { return mSearchResult; }
    virtual void setSearchResult(const json11::Json& result) { mSearchResult = result; }

private:
    MenuState_Friend_SearchResult() = default;

    // One frame of the search poll, for the screen while alive says it is there.
    static void onSearchFriendResult(MenuScene* scene, vlt::Task* task,
                                     MenuState_Friend_SearchResult* screen,
                                     const std::shared_ptr<bool>& alive);
    void makeFriendInfoWindow();
    void requestSendFriendRequest();

    json11::Json mSearchResult;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
