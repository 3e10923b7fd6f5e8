/*
 * Prepares player, friend and picture-book data for the character page screens, and finds and
 * touches the parts of an open page. SetUp() only writes files and loads data; a test then
 * registers its screen with page(), calls enterHome() and finally open(). The lookup helpers
 * search the direct children of body() anew on each call, so they follow a page that has been
 * rebuilt. expectTouches() combines them with the sound count to check a sequence of taps.
 */
#include "CharaPageTest.h"

#include "data/CharaNameList.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "menu/chara_view/MenuCharaCommentWindow.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "menu/chara_view/MenuCharaStatusWindowBase.h"

#include <string>

namespace menu_scene_test {

namespace {

// The header of a PNG picture of that size: all the engine reads of a picture.
std::string pngOfSize(unsigned width, unsigned height) {
    // The explicit length 16 keeps the zero bytes, at which a plain literal would end. The last
    // four bytes before the type name IHDR give the chunk's length, 13: two sizes of 4 bytes and
    // the 5 bytes appended at the end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned value : {width, height}) {
        // PNG stores sizes with the highest byte first: 300 is 0x012C and becomes 00 00 01 2C.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    }
    bytes.append("\x08\x06\0\0\0", 5);
    return bytes;
}

}  // namespace

void CharaPageTest::SetUp() {
    MenuChromeTest::SetUp();
    writeMaster("chara_data.tsv",
                "charaID\timageID\tcharaNameID\telement\ttribe\trank\trarity\tcost\tmaxLv\t"
                "minHP\tmaxHP\tminST\tmaxST\tcursorCount\tcSkillID\tchainCount\tsSkillID\t"
                "lSkillID\n"
                "101\t123\t1\t1\t2\t10\t3\t12\t60\t100\t1000\t50\t500\t3\t0\t0\t0\t0\n"
                "102\t124\t2\t2\t1\t10\t4\t20\t40\t100\t1000\t50\t500\t4\t0\t0\t0\t0\n"
                "103\t125\t1\t3\t3\t10\t5\t20\t30\t100\t1000\t50\t500\t4\t0\t0\t0\t0\n");
    // Characters 101 and 103 share name record 1, so "Alpha" alone does not tell them apart.
    writeMaster("chara_name.tsv",
                "charaNameID\tcharaName\tcharaText\tcharaText2\n"
                "1\tAlpha\tfirst line\tsecond line\n2\tBeta\tonly seen\tstill hidden\n");
    // Has to come after the name file has been written, and before a page shows a name.
    CharaNameList::getInstance().load();
    writeMaster("ch0000123.png", pngOfSize(300, 400));
    writeMaster("ch0000123.imgcut", "cut\nof\npicture 123\n2\n0,0,300,400\n40,60,132,60\n");
    // In library_info, flag 2 stands for an obtained character and flag 1 for one that has only
    // been seen.
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result",
         json11::Json::object{
             {"chara_info",
              json11::Json::object{
                  {"data",
                   json11::Json::array{
                       json11::Json::object{{"id", 1}, {"chara_id", 101}, {"chara_lv", 7}},
                       json11::Json::object{{"id", 2}, {"chara_id", 101}, {"chara_lv", 3}},
                       json11::Json::object{{"id", 3}, {"chara_id", 102}, {"chara_lv", 1}},
                   }}}},
             {"friend_info", json11::Json::object{{"data", json11::Json::array{json11::Json::object{
                                                               {"id", 50},
                                                               {"chara_id", 102},
                                                               {"chara_lv", 3},
                                                               {"user_name", "Tomo"},
                                                               {"accepted", true}}}}}},
             {"library_info",
              json11::Json::object{
                  {"data", json11::Json::array{json11::Json::object{{"id", 101}, {"flag", 2}},
                                               json11::Json::object{{"id", 102}, {"flag", 1}},
                                               json11::Json::object{{"id", 103}, {"flag", 2}}}}}},
         }},
    });
}

void CharaPageTest::enterHome() {
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
}

void CharaPageTest::open(MenuState number) {
    change(MenuStateHistory::Push, number);
    ASSERT_EQ(menu->getState(), number);
}

// Requires an open page: picture(), detailsWindow() and commentWindow() use the result without a
// null check.
engine::Node* CharaPageTest::body() const {
    return contents()->getChildByTag(4);
}

engine::Node* CharaPageTest::titleBar() const {
    return contents()->getChildByTag(MenuScene::kTitleBarTag);
}

// Recognises the picture by "ch0" in its texture's path, as in "ch0000123.png", and returns the
// first match. Sprites without a texture are passed over before the path is read.
engine::Node* CharaPageTest::picture() const {
    for (engine::Node* child : body()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && sprite->getTexture() != nullptr &&
            sprite->getTexture()->getPath().find("ch0") != std::string::npos)
            return sprite;
    }
    return nullptr;
}

MenuCharaDetailsWindow* CharaPageTest::detailsWindow() const {
    for (engine::Node* child : body()->getChildren()) {
        if (auto* window = dynamic_cast<MenuCharaDetailsWindow*>(child))
            return window;
    }
    return nullptr;
}

engine::Node* CharaPageTest::commentWindow() const {
    for (engine::Node* child : body()->getChildren()) {
        if (dynamic_cast<MenuCharaCommentWindow*>(child) != nullptr)
            return child;
    }
    return nullptr;
}

// Returns a readable text instead of dereferencing null, so a comparison with the expected level
// fails with a clear message.
std::string CharaPageTest::shownLevel() const {
    MenuCharaDetailsWindow* window = detailsWindow();
    MenuCharaStatusWindowBase* status = window != nullptr ? window->getStatusWindow() : nullptr;
    return status != nullptr ? textOf(status->getLvLabel()) : "(no status window)";
}

void CharaPageTest::touchInView(float x, float y) {
    // Engine coordinates grow upwards, so y = 100 from the top becomes kDesignHeight - 100.
    // Beginning and ending at the same point makes it a tap without movement.
    const engine::Vec2 point(x, kDesignHeight - y);
    touchBegan(point);
    touchEnded(point);
}

// State carries over from case to case, so their order matters. Flips of true, false, true expect
// the details window hidden, hidden, shown and sound totals of 1, 1, 2. The total starts at 0, so
// "mn_m00" must not have been counted before the call.
void CharaPageTest::expectTouches(const std::vector<TouchCase>& cases) {
    bool detailsShown = true;
    int flips = 0;
    for (const TouchCase& c : cases) {
        touchInView(c.x, c.y);
        if (c.flips) {
            detailsShown = !detailsShown;
            ++flips;
        }
        EXPECT_EQ(detailsWindow()->isVisible(), detailsShown) << c.name;
        EXPECT_EQ(commentWindow()->isVisible(), !detailsShown) << c.name;
        EXPECT_EQ(soundCount("mn_m00"), flips) << c.name;
    }
}

}  // namespace menu_scene_test
