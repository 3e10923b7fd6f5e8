#pragma once

#include "CharaTabTest.h"
#include "engine/Types.h"

#include <string>

namespace engine {
class Node;
}
class CharaData;

namespace menu_scene_test {

// The Chara tab's one-character pages (the info pages 28 and 46, the details pages 29 and 47 to
// 51) on the Chara tab fixture, entered from the Chara top menu, with recording screens for the
// team editor (26) and the member picker (27). The box holds box(3) of the grid fixture: unique
// IDs 1 to 3, chara IDs 101 (rarity 3), 102 (rarity 4) and 103 (rarity 5) at levels 1 to 3,
// every one new; team 0 has 1 as its leader and 2 as a member.
class CharaPagesTest : public CharaTabTest {
protected:
    void SetUp() override;

    // Pushes number from the box (pushed from the top menu) for the box character at position.
    void openPage(MenuState number, int position);
    CharaData* boxChara(int position) const;
    // The lock picture on the title bar, null when there is none; the frame it shows: "locked",
    // "unlocked" or "" when there is no picture.
    engine::Node* lockPicture() const;
    std::string lockShown() const;
    // A touch that begins and ends at a point of the view (y down from the top of the screen).
    void touchInView(const engine::Vec2& point);
    // A touch on the middle of the lock picture, as a player's finger lands on it.
    void touchLock();
    // The answer of "send_protect_character" with that code.
    static json11::Json protectAnswer(int code);
    // The flag a protect request carried, by its position among those received.
    bool protectSent(int index) const;
    // Waits for the menu's retry window and taps its button (the request goes out again).
    bool retry();
    // Whether the menu scene holds the cover of the locking pages.
    bool covered() const;
};

}  // namespace menu_scene_test
