#pragma once

#include "MenuSceneTest.h"
#include "json/Json.h"

#include <string>
#include <vector>

namespace menu_scene_test {

// A menu with the player of the screen fixture (rank 12, 18 of 30 stamina with 245 s to the
// next point, 5000 coins, 25 gems, 120 friend points) and plain test screens for every number
// the header, the footer and the shared dialogs lead to.
class MenuChromeTest : public MenuSceneTest {
protected:
    void SetUp() override;
    // The player's "user_info" with the fields given changed.
    void loadUser(const json11::Json::object& changes);
    // Named sprite frames (over the fixture's window texture), so that a test can tell which
    // frame a sprite shows.
    void addFrames(const std::vector<std::string>& names);
    static std::string frameNameOf(const engine::Node* sprite,
                                   const std::vector<std::string>& candidates);
    // The text of the label named name inside the header's child named frame.
    std::string headerText(const std::string& frame, const std::string& name) const;
    engine::Node* header() const { return menu->getChildByName(MenuScene::kHeaderName); }
    engine::Node* footer() const { return menu->getChildByName(MenuScene::kFooterName); }
    // The footer tab of index i.
    engine::Node* tab(int index) const;
    int soundCount(const std::string& sound) const;

private:
    int mFrameFiles = 0;
};

}  // namespace menu_scene_test
