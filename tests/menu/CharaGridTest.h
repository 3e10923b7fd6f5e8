#pragma once

#include "MenuChromeTest.h"
#include "menu/chara_view/MenuStateTemplate_CharaScrollView.h"
#include "ui/MyScrollView.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace menu_scene_test {

// What the test list screens build and hear.
struct GridScript {
    int mode = 0x1042;
    std::function<bool(int)> filter;
    // mTouchedIndex at every touch end, and the panel buttons pressed.
    std::vector<int> touched;
    std::vector<std::string> pressed;
};

// A list screen on the plain template that builds its grid with the script's mode.
class GridScreen : public MenuStateTemplate_CharaScrollView {
public:
    static GridScreen* create(MenuScene* scene, GridScript* script);
    using MenuStateTemplate_CharaScrollView::init;
    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;
    // The record position of entry i.
    int entryAt(int i) const { return mCharaScrollViewData.at(static_cast<size_t>(i)).mIndex; }
    int blinkOpacity() const { return mBlinkOpacity; }

private:
    GridScript* mScript = nullptr;
};

// "chara_data.tsv" of the characters 101, 102 and 103 below.
inline constexpr const char* kCharaGridMaster =
    "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
    "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
    "lSkillID\n"
    "101\t123\t1\t1\t2\t10\t3\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n"
    "102\t124\t2\t2\t1\t10\t4\t20\t40\t100\t1000\t50\t500\t4\t0\t0\t0\t0\n"
    "103\t125\t1\t3\t3\t10\t5\t25\t30\t100\t1000\t50\t500\t4\t0\t0\t0\t0\n";

// The menu with a box of characters on the screen fixture, the list screens registered:
// Chara_Box (GridScreen), Chara_PowerUp_MaterialSelect and Chara_Sell_Info (the two selection
// templates) and Chara_PictureBook (the picture book).
//
// Characters: 101 (cost 12, maximum level 60), 102 (cost 20, maximum level 40) and 103 (cost
// 25, maximum level 30). The maximum team cost is 50 (rank 12) and the box holds 100.
class CharaGridTest : public MenuChromeTest {
protected:
    void SetUp() override;

    // A box of count records: unique ID i + 1, chara ID 101 + i mod 3, level i + 1.
    void loadBox(int count);
    // Friend records: user IDs from 500, each accepted or pending.
    void loadFriends(const std::vector<bool>& accepted);
    // Team 0 with these unique IDs in its cells (0 for an empty cell), the leader at cell 0.
    void loadTeam(const std::vector<int>& uniqueIDs);
    void open(MenuState number);

    MyScrollView* view() const;
    engine::Node* content() const;
    // The tags of the content's cells (children tagged 0 and above), ascending.
    std::vector<int> cellTags() const;
    int childrenNamed(const std::string& name) const;
    engine::Node* titleBar() const;
    // The chara ID of the player record of entry i of the Chara_Box screen.
    int charaIDAt(int i) const;
    GridScreen* gridScreen() const;
    // The view scrolled so far down from the top of its content.
    void scrollTo(float scrolled);
    // The view scrolled to the end of its content.
    void scrollToEnd();

    GridScript gridScript;
};

}  // namespace menu_scene_test
