#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

// The main-story areas opened so far, the newest on top, each with its campaign marks and its
// cleared or new badge. A tap on an area makes it the selected area and pushes its stage list.
class MenuState_Home_AreaSelect : public MenuStateTemplate_ScrollView {
public:
    static MenuState_Home_AreaSelect* create(MenuScene* scene);

    using MenuStateTemplate_ScrollView::init;
    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;

    static std::string getTimeString(int seconds);

protected:
    MenuState_Home_AreaSelect() = default;

private:
    // The number of listed areas; cell i shows area mAreaCount - i.
    int32_t mAreaCount = 0;
};
