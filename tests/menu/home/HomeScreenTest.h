#pragma once

#include "json/Json.h"
#include "menu/MenuSceneTest.h"
#include "menu/home/MenuState_Home.h"

#include <string>
#include <vector>

namespace home_test {

// Menu scenes that land on the real home screen, with recording screens behind the numbers it
// leads to, the home texts, and a player whose keep-alive interval is a minute.
class HomeScreenTest : public menu_scene_test::MenuSceneTest {
protected:
    static constexpr int kKeepAliveSeconds = 60;

    void SetUp() override;

    // The player's data, with extra "result" blocks, as a server answer brings it.
    void givePlayer(const json11::Json::object& blocks);
    // Answers every "keep_alive" from now on.
    void answerKeepAlives();
    // A new menu scene entered with flag; waits for its first change to end and lets the arrival
    // queue show its first window. Null when the home screen is not current.
    MenuState_Home* enterHome(MenuScene::Flag flag = MenuScene::Flag::FromLogin);
    MenuState_Home* home() const;
    engine::Node* button(const char* name) const;

    int soundCount(const std::string& sound) const;
    int keepAlivesSent() const;
    // The history's numbers oldest first.
    std::vector<int> historyNumbers() const { return history(); }
    static json11::Json okAnswer(const json11::Json::object& blocks = {});
};

}  // namespace home_test
