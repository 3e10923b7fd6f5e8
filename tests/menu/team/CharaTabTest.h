#pragma once

#include "../CharaGridTest.h"

#include <map>
#include <string>

namespace engine {
class Node;
}

namespace menu_scene_test {

// The Chara tab's own screens (top menu, box, picture book and its entries) on the character
// grid fixture, with recording screens where they lead (team editor, growth and trade, the box
// details page, the box-extension shop). Picture-book characters 1 to 40 share the look of 101,
// with rarity 1 to 5 for 1 to 5 and 1 beyond; names: 1 "Alpha", 2 "Beta".
class CharaTabTest : public CharaGridTest {
protected:
    void SetUp() override;

    // The Chara top menu, entered as its footer tab does (the history starts anew with it).
    void openCharaMenu();
    // The picture-book map: chara ID → flag, as a fetch would have stored it.
    void loadBook(const std::map<int, int>& flags);
    // The answer of "get_library_list" with these flags.
    static json11::Json libraryAnswer(const std::map<int, int>& flags, int code = 0);
    // The grid cell of entry index, once built.
    engine::Node* cell(int index) const;
    // Drags the grid by dy points from the centre of the cell of entry index, without lifting.
    void pressAndDrag(int index, float dy);
    int requestsNamed(const std::string& apiName) const;
};

}  // namespace menu_scene_test
