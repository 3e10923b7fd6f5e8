#pragma once

#include "menu/MenuState.h"

#include <vector>

// What one screen change does to the menu scene's history (oldest first) and which screen it
// shows. A history too short for the operation (Back 0 below two entries, Reset 0 on an empty
// one) has nothing to return to: the battle shop is left as its own back leaves it, any other
// menu restarts at the home screen.
struct MenuHistoryChange {
    // The operation asked for, or the one that stands in for a too-short history.
    MenuStateHistory operation;
    // The screen to show; None for Exit.
    MenuState shown;
    std::vector<MenuState> history;
    // The stand-in for a too-short history of the battle shop: the battle's game-over flow goes
    // on once the scene is popped.
    bool leavesBattleShop;
};

MenuHistoryChange planHistoryChange(const std::vector<MenuState>& history,
                                    MenuStateHistory operation, MenuState number,
                                    bool battleShop);
