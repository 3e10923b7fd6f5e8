#pragma once

#include "../MenuChromeTest.h"
#include "json/Json.h"

#include <string>
#include <utility>
#include <vector>

class MyScrollView;
namespace engine {
class Node;
}

namespace menu_scene_test {

// One friend entry of the fixture.
struct FriendEntry {
    bool accepted = true;
    bool favourite = false;
};

// The menu with the friend and system-menu screens registered (the rest are test screens),
// a text table whose texts are their own keys (formats excepted: "ID %s") and the characters
// 101 to 103. The player's user ID is 123456789.
class SocialTest : public MenuChromeTest {
protected:
    void SetUp() override;

    // Friend entries in place of any earlier ones: unique ID 50 + i, user ID 500000000 + i, name "F<i>", leader 102.
    void loadFriends(const std::vector<FriendEntry>& entries);
    // The menu entered from the login, then the screens pushed in order from the friend tab
    // (or the given first screen, with a fresh history).
    void openFrom(MenuState first, const std::vector<MenuState>& pushes = {});
    // The unique IDs and accepted flags of the friend list, in memory and as stored.
    static std::vector<std::pair<int, bool>> friendList();
    static std::vector<std::pair<int, bool>> storedFriendList();
    // The contents node's list, and the cell of its container tagged index.
    MyScrollView* list() const;
    engine::Node* cell(int index) const;
    // The requests of apiName received so far.
    int sentCount(const std::string& apiName) const;
    // An answer with result code code and a "result" of blocks.
    static json11::Json answerOf(int code, const json11::Json::object& blocks = {});
    // Lets the queued work of a frame or two run and the window queue open its next window.
    void settle();
    // The window shown now has these texts (title and text first, then the buttons).
    bool showsWindow(const std::vector<std::string>& texts) const;
};

}  // namespace menu_scene_test
