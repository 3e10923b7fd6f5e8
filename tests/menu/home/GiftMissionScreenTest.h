#pragma once

#include "../MenuChromeTest.h"
#include "json/Json.h"

#include <string>
#include <vector>

class MyScrollView;

namespace menu_scene_test {

// The gift box and mission screens on a menu whose home screen is a plain test screen: the
// menu is entered from the login and the screens are pushed from home as its buttons would.
// The text table holds every key these screens show, and the list pictures are named frames.
class GiftMissionScreenTest : public MenuChromeTest {
protected:
    // The pictures the cells and details show, for frameNameOf.
    static const std::vector<std::string> kPictures;

    void SetUp() override;

    // A gift object as the server sends it, due secondsLeft from now.
    static json11::Json gift(int id, int type, bool read, bool protect, int secondsLeft = 3 * 86400,
                             int count = 0);
    // Replaces the player's gift box.
    void loadGifts(const json11::Json::array& gifts);
    // A mission object as the server sends it.
    static json11::Json mission(int id, int missionID, int type, int itemType, int itemCount,
                                bool flag = false);
    void loadMissions(const json11::Json::array& missions);
    // The player's box holding count characters (box size 100).
    void fillBox(int count);

    // Answers: code 0 with the result blocks given, and a failure the screen itself handles.
    static json11::Json success(const json11::Json::object& result = {});
    static json11::Json failure();

    // Pushes a screen from home and lets the change end.
    void push(MenuState number);
    // The list of the current screen and its built cell of index (null when not built).
    MyScrollView* list() const;
    engine::Node* cell(int index) const;
    // The tags of the built cells, ascending.
    std::vector<int> cellTags() const;
    // The names of the pictures of kPictures that are direct children of node, in order.
    static std::vector<std::string> picturesIn(const engine::Node* node);
    // The menu scene's retry window and a tap on its button.
    engine::Node* retryWindow() const;
    bool tapRetryButton(int index);
    // The stored gift list's IDs, in order.
    static std::vector<int> storedGiftIDs();
    static std::vector<int> giftIDs();
    int currentNumber() const { return static_cast<int>(menu->getState()); }
};

}  // namespace menu_scene_test
