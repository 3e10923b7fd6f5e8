#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

// The areas of the limited-time event stages still running, by area priority, each with its
// time left, campaign marks and badge. An area whose time runs out while shown turns grey and
// can no longer be chosen; a tap on a running one makes it the selected area and pushes its
// stage list.
class MenuState_Home_EventSelect : public MenuStateTemplate_ScrollView {
public:
    static MenuState_Home_EventSelect* create(MenuScene* scene);

    using MenuStateTemplate_ScrollView::init;
    // Ended event stages are erased (and stored) first.
    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;

    static std::string getTimeString(int seconds);

protected:
    MenuState_Home_EventSelect() = default;

private:
    // The listed areas in display order.
    std::vector<int32_t> mAreaIDs;
};
