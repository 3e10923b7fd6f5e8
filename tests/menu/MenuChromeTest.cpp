/*
 * Sets up a menu with a known player and scripted screens, and gives tests ways to read the
 * header, the footer, sprite frames and sounds. Setup writes the rank table and loads the player
 * before it scripts the screens. Player data and sprite frames go through the same loading paths
 * as real files, from JSON and plist text built here.
 */
#include "MenuChromeTest.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>

namespace menu_scene_test {

void MenuChromeTest::SetUp() {
    MenuSceneTest::SetUp();
    writeMaster("rank.tsv", "rank\tcost\texp\tfriend\n12\t50\t300\t20\n");
    loadUser({});
    for (MenuState number :
         {MenuState::Home, MenuState::Home_GiftBox, MenuState::Home_GiftBox_Details,
          MenuState::Home_QuestType, MenuState::Chara, MenuState::Chara_TeamEdit,
          MenuState::Chara_PowerUp, MenuState::Chara_Sell, MenuState::Shop, MenuState::Shop_Gem,
          MenuState::Shop_Box, MenuState::Gacha, MenuState::Friend, MenuState::Result_Info,
          MenuState::Menu})
        script(number);
}

// Each call starts again from the defaults below, so changes from an earlier call do not carry
// over. A field that is not among the defaults is added.
void MenuChromeTest::loadUser(const json11::Json::object& changes) {
    json11::Json::object user{{"user_id", 1001},        {"user_name", "ヒロ"},
                              {"user_rank", 12},        {"user_exp", 340},
                              {"user_stamina", 18},     {"user_max_stamina", 30},
                              {"recovery_time", 245},   {"max_chara_box_count", 100},
                              {"free_gem", 25},         {"payment_gem", 0},
                              {"coin", 5000},           {"friend_point", 120},
                              {"tutorial_step", -1}};
    for (const auto& [key, value] : changes)
        user[key] = value;
    loadPlayerData(json11::Json::object{
        {"result_code", 0},
        {"result", json11::Json::object{{"user_info", user}}},
    });
}

// The names go into the XML as they are, so they must not contain characters such as & or <. All
// frames cover the same 40 by 40 corner of the texture: they look alike and differ only as frame
// objects.
void MenuChromeTest::addFrames(const std::vector<std::string>& names) {
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const std::string& name : names) {
        plist += "<key>" + name +
                 "</key><dict><key>frame</key><string>{{0,0},{40,40}}</string>"
                 "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                 "<key>sourceColorRect</key><string>{{0,0},{40,40}}</string>"
                 "<key>sourceSize</key><string>{40,40}</string></dict>";
    }
    plist += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
             "<key>textureFileName</key><string>windows.png</string></dict></dict></plist>\n";
    // The counter gives each call its own file, test_frames0.plist and then test_frames1.plist, so
    // a later call does not overwrite an earlier one.
    const std::string file = "test_frames" + std::to_string(mFrameFiles++) + ".plist";
    writeMaster(file, plist);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file);
}

// Compares frame objects, not pictures, and returns the first candidate that matches. Failures
// come back as text in brackets, so a failed comparison shows what was wrong.
std::string MenuChromeTest::frameNameOf(const engine::Node* node,
                                        const std::vector<std::string>& candidates) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr)
        return "(not a sprite)";
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : candidates) {
        if (sprite->getSpriteFrame() == cache->getSpriteFrameByName(name))
            return name;
    }
    return "(another frame)";
}

std::string MenuChromeTest::headerText(const std::string& frame, const std::string& name) const {
    engine::Node* parent = findNode(frame, header());
    // A missing frame is passed on as null instead of being dereferenced.
    return textOf(parent != nullptr ? parent->getChildByName(name) : nullptr);
}

engine::Node* MenuChromeTest::tab(int index) const {
    return footer()->getChildByName("menu_" + std::to_string(index));
}

// Expects the name without its extension, as in "mn_m00", and counts over the whole list of played
// sounds.
int MenuChromeTest::soundCount(const std::string& sound) const {
    const std::vector<std::string> sounds = soundsPlayed();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound + ".ogg"));
}

}  // namespace menu_scene_test
